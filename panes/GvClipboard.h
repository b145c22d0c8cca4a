#ifndef GV_CLIPBOARD_H
#define GV_CLIPBOARD_H

#include <string>
#include <vector>

#include <Entry.h>
#include <GraphicsDefs.h>
#include <Rect.h>

class BMessage;
class BView;

// Files exchanged through the desktop's clipboard, in the formats other
// file managers use, and the entries cut here, which the panes draw dimmed
// until they are pasted or the clipboard holds something else. Used from
// the main window's thread only.
class GvClipboard {
public:
	struct Contents {
		// Absolute paths, as their bytes are.
		std::vector<std::string> paths;
		bool cut = false;
		// What named something other than a local file.
		std::vector<std::string> refused;
	};

	// "file://" and the path, every byte but letters, digits, "-._~/"
	// percent-encoded, so that any name makes the round trip.
	static std::string FileUri(const std::string& path);
	// The path of a local "file:" URI; false for any other.
	static bool PathOfUri(const std::string& uri, std::string* path);
	// Fills data with the clipboard's formats for paths.
	static void Encode(const std::vector<std::string>& paths, bool cut, BMessage* data);
	// The paths of refs, in paths; the first failure, with the paths of
	// those before it.
	static status_t Paths(const std::vector<entry_ref>& refs, std::vector<std::string>* paths);
	// The files data names, from the richest format it has; false when it
	// names none (no file format, or text that is not paths).
	static bool Decode(const BMessage* data, Contents* contents);

	// Puts the entries on the clipboard, to be copied when pasted, or
	// moved when cut; the cut ones are dimmed from now on.
	static status_t Put(const std::vector<entry_ref>& refs, bool cut);
	// What the clipboard holds; an error when it could not be read.
	static status_t Read(Contents* contents);
	// After a transfer: when it was the paste of a cut and every entry cut
	// has left its place, the clipboard is emptied, as other file managers
	// do.
	static void Pasted(const BMessage* transfer);
	// Whether ref was cut and waits for its paste.
	static bool IsCut(const entry_ref& ref);
	// Fades area of view, where ref's row is drawn over background, into
	// that background when ref was cut.
	static void FadeIfCut(BView* view, const entry_ref& ref, BRect area, rgb_color background);
	// The clipboard changed: the cut is forgotten when it was replaced.
	// True when that changed what the panes draw.
	static bool Changed();
};

#endif
