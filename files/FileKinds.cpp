/*
 * Keeps one FileKind per MIME type string in a map guarded by a mutex. A kind is built from the
 * type's short description and mini icon the first time it is asked for, and the stored entry is
 * returned afterwards.
 */
#include "files/FileKinds.h"

#include <Bitmap.h>
#include <MimeType.h>

#include <mutex>
#include <unordered_map>

const FileKind& KindOfType(const BMimeType& type)
{
	// Elements of an unordered map stay where they are as it grows.
	static std::mutex sLock;
	static std::unordered_map<std::string, FileKind> sKinds;

	// An uninitialised type maps to the empty key, whose kind keeps empty text and no icon.
	std::string name = type.InitCheck() == B_OK ? type.Type() : "";
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sKinds.find(name);
	if (found != sKinds.end())
		return found->second;

	FileKind kind;
	if (!name.empty()) {
		char description[B_MIME_TYPE_LENGTH];
		kind.text = type.GetShortDescription(description) == B_OK ? description : name;
		auto icon = std::make_shared<BBitmap>(BRect(0, 0, 15, 15), B_CMAP8);
		if (type.GetIcon(icon.get(), B_MINI_ICON) == B_OK)
			kind.icon = std::move(icon);
	}
	return sKinds.emplace(std::move(name), std::move(kind)).first->second;
}
