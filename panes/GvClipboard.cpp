/*
 * Moves lists of file paths to and from the system clipboard in the formats other file managers
 * read: the GNOME copied-files list with a "copy" or "cut" first line, a text/uri-list with CRLF
 * line ends plus a KDE cut marker, and plain text. Encode and Decode convert between paths and
 * those formats through FileUri and PathOfUri, and Put and Read wrap them in the clipboard's lock.
 * Put also records the cut entries in sCut, together with the clipboard's system count. Changed
 * compares that count with the current one to forget the cut once the clipboard was written again,
 * and IsCut and FadeIfCut answer from that set.
 */
#include "panes/GvClipboard.h"

#include <Clipboard.h>
#include <Message.h>
#include <Path.h>
#include <PathEscape.h>
#include <TypeConstants.h>
#include <View.h>

#include "panes/Commands.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>
#include <utility>

namespace {

constexpr const char* kGnomeFiles = "x-special/gnome-copied-files";
constexpr const char* kUriList = "text/uri-list";
constexpr const char* kKdeCut = "application/x-kde-cutselection";
constexpr const char* kText = "text/plain";

using RefKey = std::tuple<dev_t, ino_t, std::string>;

// The entries cut and the clipboard's change count once they were put there.
std::set<RefKey> sCut;
// Compared with be_clipboard->SystemCount() in Changed: any other count means the clipboard was
// written again after Put.
uint32 sCutCount = 0;
// The cut changed since the panes were last told.
bool sCutChanged = false;

RefKey KeyOf(const entry_ref& ref)
{
	// Keyed by value, so entry_refs of one entry built at different times match; a null name
	// becomes the empty string.
	return {ref.device, ref.directory, ref.name != NULL ? ref.name : ""};
}

std::string Format(const BMessage* data, const char* type, bool* found)
{
	const void* bytes;
	ssize_t size;
	*found = data->FindData(type, B_MIME_TYPE, &bytes, &size) == B_OK;
	return *found ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

// Lines without their ends, whether "\n" or "\r\n", and without the empty
// ones (a trailing line end makes none).
std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	// For "a\r\nb\n" this gives "a" and "b": the first line loses its "\r", and start passes the
	// text's end after the last "\n", so no empty line follows.
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		std::string line = text.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (!line.empty())
			lines.push_back(line);
		start = end + 1;
	}
	return lines;
}

std::string AsciiLower(std::string text)
{
	// Only the bytes A to Z change, whatever the locale, so multibyte names are left as they are.
	std::transform(text.begin(), text.end(), text.begin(),
		[](char byte) { return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte; });
	return text;
}

bool IsUtf8(const std::string& text)
{
	for (size_t i = 0; i < text.size();) {
		uint8 first = uint8(text[i]);
		// The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two (0xC3 >> 5 is
		// 6), 1110xxxx three, 11110xxx four; any other lead, or a sequence cut off by the end,
		// fails.
		size_t count = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3
			: (first >> 3) == 30 ? 4 : 0;
		if (count == 0 || i + count > text.size())
			return false;
		for (size_t k = 1; k < count; k++) {
			// Every following byte must have the form 10xxxxxx.
			if ((uint8(text[i + k]) & 0xc0) != 0x80)
				return false;
		}
		i += count;
	}
	return true;
}

// Each URI of lines, into paths or, when not a local file, refused.
void TakeUris(const std::vector<std::string>& lines, GvClipboard::Contents* contents)
{
	for (const std::string& line : lines) {
		std::string path;
		if (GvClipboard::PathOfUri(line, &path))
			contents->paths.push_back(path);
		else
			contents->refused.push_back(line);
	}
}

}

std::string GvClipboard::FileUri(const std::string& path)
{
	return "file://" + escape_path(path);
}

bool GvClipboard::PathOfUri(const std::string& uri, std::string* path)
{
	// The scheme is compared without case, so "FILE:/x" is accepted as well.
	if (AsciiLower(uri.substr(0, 5)) != "file:")
		return false;
	std::string rest = uri.substr(5);
	// "file:///path", "file://localhost/path" or the short "file:/path".
	if (rest.compare(0, 2, "//") == 0) {
		size_t slash = rest.find('/', 2);
		std::string host = rest.substr(2, slash == std::string::npos ? slash : slash - 2);
		if (slash == std::string::npos || (!host.empty() && AsciiLower(host) != "localhost"))
			return false;
		rest = rest.substr(slash);
	}
	if (rest.empty() || rest[0] != '/')
		return false;
	return unescape_path(rest, path);
}

void GvClipboard::Encode(const std::vector<std::string>& paths, bool cut, BMessage* data)
{
	// GNOME's list has the word on the first line and no line end after the last URI; the uri-list
	// ends every line with CRLF.
	std::string gnome = cut ? "cut" : "copy";
	std::string uriList;
	std::string text;
	for (const std::string& path : paths) {
		std::string uri = FileUri(path);
		gnome += "\n" + uri;
		uriList += uri + "\r\n";
		if (!text.empty())
			text += "\n";
		// Text is UTF-8: a name that is not goes as its URI.
		text += IsUtf8(path) ? path : uri;
	}
	data->AddData(kGnomeFiles, B_MIME_TYPE, gnome.data(), gnome.size());
	data->AddData(kUriList, B_MIME_TYPE, uriList.data(), uriList.size());
	// KDE learns of a cut only from this separate marker.
	if (cut)
		data->AddData(kKdeCut, B_MIME_TYPE, "1", 1);
	data->AddData(kText, B_MIME_TYPE, text.data(), text.size());
}

bool GvClipboard::Decode(const BMessage* data, Contents* contents)
{
	*contents = Contents();
	bool found;
	std::vector<std::string> lines = Lines(Format(data, kGnomeFiles, &found));
	if (found && !lines.empty() && (lines[0] == "copy" || lines[0] == "cut")) {
		contents->cut = lines[0] == "cut";
		lines.erase(lines.begin());
		TakeUris(lines, contents);
		// True even when every URI was refused, so that the caller can report them.
		return !contents->paths.empty() || !contents->refused.empty();
	}
	lines = Lines(Format(data, kUriList, &found));
	if (found) {
		// Lines starting with "#" are comments.
		std::erase_if(lines, [](const std::string& line) { return line[0] == '#'; });
		TakeUris(lines, contents);
		// Cut only when the marker's first byte is "1"; an absent marker reads as an empty string,
		// so not cut.
		contents->cut = Format(data, kKdeCut, &found).compare(0, 1, "1") == 0;
		return !contents->paths.empty() || !contents->refused.empty();
	}
	// Text names files only when every line is an absolute path or a local
	// file's URI.
	for (const std::string& line : Lines(Format(data, kText, &found))) {
		std::string path;
		// An absolute path is taken as its bytes are, without unescaping; one line that is neither
		// kind drops everything found so far.
		if (line[0] == '/')
			contents->paths.push_back(line);
		else if (PathOfUri(line, &path))
			contents->paths.push_back(path);
		else {
			*contents = Contents();
			return false;
		}
	}
	return !contents->paths.empty();
}

status_t GvClipboard::Paths(const std::vector<entry_ref>& refs,
	std::vector<std::string>* paths)
{
	for (const entry_ref& ref : refs) {
		BPath path;
		// False: a link's own path, not its target's.
		status_t result = BEntry(&ref, false).GetPath(&path);
		if (result != B_OK)
			return result;
		paths->push_back(path.Path());
	}
	return B_OK;
}

status_t GvClipboard::Put(const std::vector<entry_ref>& refs, bool cut)
{
	std::vector<std::string> paths;
	if (status_t result = Paths(refs, &paths); result != B_OK)
		return result;
	if (!be_clipboard->Lock())
		return B_ERROR;
	be_clipboard->Clear();
	Encode(paths, cut, be_clipboard->Data());
	status_t result = be_clipboard->Commit();
	// The panes must redraw when a cut was showing or a new one starts; this is worked out before
	// the set is cleared.
	sCutChanged = !sCut.empty() || cut;
	sCut.clear();
	// Entries are marked cut only after the commit succeeded.
	if (result == B_OK && cut) {
		for (const entry_ref& ref : refs)
			sCut.insert(KeyOf(ref));
	}
	// Read after Commit, so the stored count is that of the contents just written.
	sCutCount = be_clipboard->SystemCount();
	be_clipboard->Unlock();
	return result;
}

status_t GvClipboard::Read(Contents* contents)
{
	*contents = Contents();
	if (!be_clipboard->Lock())
		return B_ERROR;
	status_t result = be_clipboard->ReadStatus();
	if (result == B_OK)
		Decode(be_clipboard->Data(), contents);
	be_clipboard->Unlock();
	return result;
}

void GvClipboard::Pasted(const BMessage* transfer)
{
	// Only the paste of a cut, a move marked GV_PASTED, can empty the clipboard.
	if (transfer->what != GV_MOVE || !transfer->GetBool(GV_PASTED, false))
		return;
	entry_ref ref;
	for (int32 i = 0; transfer->FindRef(GV_SOURCE_REF, i, &ref) == B_OK; i++) {
		// Any source still in its old place keeps the clipboard, so a move that failed in part can
		// be pasted again.
		if (BEntry(&ref).Exists())
			return;
	}
	if (!be_clipboard->Lock())
		return;
	// The empty commit also changes SystemCount, so the next Changed forgets the cut.
	be_clipboard->Clear();
	be_clipboard->Commit();
	be_clipboard->Unlock();
}

bool GvClipboard::IsCut(const entry_ref& ref)
{
	return !sCut.empty() && sCut.count(KeyOf(ref)) != 0;
}

void GvClipboard::FadeIfCut(BView* view, const entry_ref& ref, BRect area,
	rgb_color background)
{
	if (!IsCut(ref))
		return;
	view->PushState();
	view->SetDrawingMode(B_OP_ALPHA);
	// An alpha of 150 out of 255 lays the background colour over the row at about three fifths
	// strength.
	background.alpha = 150;
	view->SetHighColor(background);
	view->FillRect(area);
	view->PopState();
}

bool GvClipboard::Changed()
{
	if (!sCut.empty() && be_clipboard->SystemCount() != sCutCount) {
		sCut.clear();
		sCutChanged = true;
	}
	// Returns the flag and resets it, so each change is reported to the panes once.
	return std::exchange(sCutChanged, false);
}
