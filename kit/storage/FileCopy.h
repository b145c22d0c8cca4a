#ifndef KIT_STORAGE_FILE_COPY_H
#define KIT_STORAGE_FILE_COPY_H

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <FileWalks.h>

namespace BPrivate {

// What copying a node needs beyond its data: a buffer kept from file to
// file, and whether the process may give nodes away and write every
// attribute namespace.
struct CopyContext {
	CopyContext();

	WalkProgress& Progress() const { return *progress; }
	// Reports a failure at name, by the path the walk knows it by, with
	// what of it failed when not the whole node.
	void Fail(const std::string& name, status_t reason, const char* part = nullptr) const;

	WalkProgress* progress = nullptr;
	// The path of name in the folder being copied; made only for a failure,
	// since a deep walk would spend its time making paths.
	std::function<std::string(const std::string& name)> pathOf;
	bool asRoot;
	std::vector<char> buffer;
	std::vector<char> names;
};

// Copies the open regular file source, of stat st, into the open folder
// folder as name: written unnamed (or under a partial name where the file
// system cannot), then given its attributes, owner, mode and times, and only
// then its name, which must be free. reportBytes sends its progress in
// bytes. B_CANCELED when cancelled; nothing stays behind unless B_OK.
status_t CopyFileInto(CopyContext& context, int source, const struct stat& st, int folder,
	const std::string& name, bool reportBytes);

// Gives destination, an open node, the extended attributes of source, the
// node at name ("" for the folder being copied). Attributes the destination
// cannot hold are reported.
void CopyAttributes(CopyContext& context, int source, int destination,
	const std::string& name);

// Gives destination the owner (as root), mode (less setuid and setgid) and
// times of st.
status_t CopyMetadata(const CopyContext& context, int destination, const struct stat& st);

}

#endif
