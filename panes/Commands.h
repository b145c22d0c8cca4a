#ifndef VARNEL_COMMANDS_H
#define VARNEL_COMMANDS_H

#include <SupportDefs.h>

// Every command and notification code and every field name that passes
// between the window, the panes, the rename editor and the progress window.
// A field name always has the same type and meaning, whichever message
// carries it.

// Commands (menus, popup menus, keys).
constexpr uint32 GV_OPEN = 'open';
constexpr uint32 GV_ASK_RENAME = 'arnm';
constexpr uint32 GV_RENAMED = 'renm';
constexpr uint32 GV_DELETE = 'delt';
constexpr uint32 GV_NEW_FOLDER = 'nfld';
constexpr uint32 GV_EMPTY_TRASH = 'empt';
// Put the rows of the trash back where they came from.
constexpr uint32 GV_RESTORE = 'rsto';
constexpr uint32 GV_HELP = 'help';
// Undo the last file operation done here, or do again the last undone.
constexpr uint32 GV_UNDO = 'undo';
constexpr uint32 GV_REDO = 'redo';
constexpr uint32 GV_FOLDER_OPEN = 'fdop';
// Show the parent of the folder shown, or go back or forward through the
// folders shown.
constexpr uint32 GV_SHOW_PARENT = 'prnt';
constexpr uint32 GV_GO_BACK = 'back';
constexpr uint32 GV_GO_FORWARD = 'frwd';
// The View menu: an order ("order"), a direction ("descending"), and the
// two items that turn on and off.
constexpr uint32 GV_SORT = 'sort';
constexpr uint32 GV_SORT_DIRECTION = 'sdir';
constexpr uint32 GV_FOLDERS_FIRST = 'fdfs';
constexpr uint32 GV_SHOW_HIDDEN = 'hidn';

// Drag and drop.
constexpr uint32 GV_COPY = 'copy';
constexpr uint32 GV_MOVE = 'move';
constexpr uint32 GV_LINK = 'link';

// The file operations running outside the window's thread: one ended (to
// the window), and a transfer ended (to the tree, with the transfer).
constexpr uint32 GV_OPERATION_ENDED = 'opnd';
constexpr uint32 GV_TRANSFERRED = 'trfd';
// A file operation done, for the window's undo history (GvUndoRecord).
constexpr uint32 GV_UNDOABLE = 'udbl';

// A folder a pane follows is due to be read again: its turn came after
// changes made elsewhere, or it lies on a volume read at intervals.
constexpr uint32 GV_FOLLOW = 'flow';
// To the list: whether the tree's open folders are all followed
// (GV_FOLLOWED); the list's header says when F5 is needed.
constexpr uint32 GV_TREE_FOLLOWED = 'tflw';

// Folder shown, change notification or bare refresh. As an "event", F5's
// request to read the tree's folders again.
constexpr uint32 GV_REFRESH = 'rfsh';

// Fields.
constexpr const char* GV_PARENT_REF = "parent ref";           // entry_ref
constexpr const char* GV_READ_ONLY = "readonly";              // bool
constexpr const char* GV_VOLUME = "volume";                   // bool
constexpr const char* GV_DEVICE = "device";                   // int32
constexpr const char* GV_EVENT = "event";                     // int32, several
constexpr const char* GV_NEW_REF = "new ref";                 // entry_ref
constexpr const char* GV_NEW = "new";                         // bool, presence
constexpr const char* GV_DELETED_REF = "deleted ref";         // entry_ref
constexpr const char* GV_DELETED_PARENT_REF = "deleted parent ref"; // entry_ref
constexpr const char* GV_OLD_REF = "old ref";                 // entry_ref
constexpr const char* GV_RENAMED_REF = "renamed ref";         // entry_ref
constexpr const char* GV_TREE_INDEX = "tree index";           // int32
constexpr const char* GV_FILES_INDEX = "files index";         // int32
constexpr const char* GV_SOURCE_REF = "source ref";           // entry_ref
constexpr const char* GV_SOURCE_PATH = "source path";         // flattened BPath
constexpr const char* GV_FOLDER = "folder";                   // bool
constexpr const char* GV_IS_LINK = "link";                    // bool, presence
constexpr const char* GV_DESTINATION_REF = "destination ref"; // entry_ref
constexpr const char* GV_NAME = "name";                       // string
constexpr const char* GV_POSITION = "position";               // float
constexpr const char* GV_KEEP_FOCUS = "keep focus";           // bool
constexpr const char* GV_PASTED = "pasted";                   // bool
constexpr const char* GV_FOREIGN = "foreign";                 // bool: another program's drag
constexpr const char* GV_FOLLOWED = "followed";               // bool
constexpr const char* GV_TRANSFER = "transfer";               // message
constexpr const char* GV_KEEP_SELECTION = "keep selection";   // bool
constexpr const char* GV_ORDER = "order";                     // int32
constexpr const char* GV_DESCENDING = "descending";           // bool
constexpr const char* GV_KIND = "kind";                       // int32
constexpr const char* GV_FROM = "from";                       // string, several
constexpr const char* GV_TO = "to";                           // string, several
constexpr const char* GV_NODE = "node";                       // int64, several
constexpr const char* GV_SIZE = "size";                       // int64, several

// Fields of the platform's own messages that the program reads.
constexpr const char* GV_MODIFIERS = "modifiers";
constexpr const char* GV_BUTTONS = "buttons";
constexpr const char* GV_CLICKS = "clicks";
constexpr const char* GV_KEY = "key";
constexpr const char* GV_RAW_CHAR = "raw_char";
constexpr const char* GV_BYTES = "bytes";
constexpr const char* GV_OPCODE = "opcode";
constexpr const char* GV_NEW_DEVICE = "new device";
constexpr const char* GV_DIRECTORY = "directory";
constexpr const char* GV_REFS = "refs";
constexpr const char* GV_DELTA = "delta";
constexpr const char* GV_TEXT = "text";
constexpr const char* GV_TRAILING_TEXT = "trailing_text";
// The raw "key" of the Menu key, which arrives as B_FUNCTION_KEY.
constexpr int32 GV_MENU_KEY = 0x68;

// What the rows' methods and the file operations answer; the numbers are
// the ones their callers compare with.
enum {
	GV_NOTHING_DONE = 0,
	GV_DONE = 1,
	GV_INVALID_ARGUMENT = 2,
	GV_CANCELLED = 3
};

// How a row's DrawItem draws it: over what is already there, selected (its
// band washed), or unselected (its band cleared first).
enum {
	GV_DRAW_OVER = 0,
	GV_DRAW_SELECTED = 1,
	GV_DRAW_UNSELECTED = 2
};

// The status a pane reports for the window's menus.
enum {
	GV_STATUS_NO_FOCUS = -1,
	GV_STATUS_ORDINARY = 0,
	GV_STATUS_READ_ONLY = 1,
	GV_STATUS_DESKTOP_OR_NONE = 2,
	GV_STATUS_PROTECTED = 3,
	GV_STATUS_VOLUME = 4
};

#endif
