#ifndef _APP_DEFS_H
#define _APP_DEFS_H

#include <SupportDefs.h>

// System message codes, as the platform numbers them.
enum {
	B_ABOUT_REQUESTED = '_ABR',
	B_WINDOW_ACTIVATED = '_ACT',
	B_APP_ACTIVATED = '_ACT',
	B_ARGV_RECEIVED = '_ARG',
	B_QUIT_REQUESTED = '_QRQ',
	B_CLOSE_REQUESTED = '_QRQ',
	B_CANCEL = '_CNC',
	B_INVALIDATE = '_IVL',
	B_KEY_DOWN = '_KYD',
	B_KEY_UP = '_KYU',
	B_UNMAPPED_KEY_DOWN = '_UKD',
	B_UNMAPPED_KEY_UP = '_UKU',
	B_MODIFIERS_CHANGED = '_MCH',
	B_MINIMIZE = '_WMZ',
	B_MOUSE_DOWN = '_MDN',
	B_MOUSE_MOVED = '_MMV',
	B_MOUSE_ENTER_EXIT = '_MEX',
	B_MOUSE_IDLE = '_MSI',
	B_MOUSE_UP = '_MUP',
	B_MOUSE_WHEEL_CHANGED = '_MWC',
	B_OPEN_IN_WORKSPACE = '_OWS',
	B_PULSE = '_PUL',
	B_READY_TO_RUN = '_RTR',
	B_REFS_RECEIVED = '_RRC',
	B_SCREEN_CHANGED = '_SCH',
	B_VALUE_CHANGED = '_VCH',
	B_VIEW_MOVED = '_VMV',
	B_VIEW_RESIZED = '_VRS',
	B_WINDOW_MOVED = '_WMV',
	B_WINDOW_RESIZED = '_WRS',
	B_WORKSPACES_CHANGED = '_WCG',
	B_WORKSPACE_ACTIVATED = '_WAC',
	B_ZOOM = '_WZM'
};

enum {
	B_CONTROL_INVOKED = 'CIVK',
	B_CONTROL_MODIFIED = 'CMOD',
	B_MESSAGE_NOT_UNDERSTOOD = '_MNU',
	B_NO_REPLY = '_NRP',
	B_REPLY = '_RPY',
	B_SIMPLE_DATA = 'DATA',
	B_MIME_DATA = 'MIME',
	B_ARCHIVED_OBJECT = 'ARCV',
	B_UPDATE_STATUS_BAR = 'SBUP',
	B_RESET_STATUS_BAR = 'SBRS',
	B_NODE_MONITOR = 'NDMN',
	B_QUERY_UPDATE = 'QUPD',
	B_CUT = 'CCUT',
	B_COPY = 'COPY',
	B_PASTE = 'PSTE',
	B_CLIPBOARD_CHANGED = 'CLCH',
	B_SELECT_ALL = 'SALL',
	B_SAVE_REQUESTED = 'SAVE',
	B_MESSAGE_NOT_UNDERSTOOD_ALIAS = '_MNU'
};

// What a drop asks of its target. A drag from another program arrives as
// B_MIME_DATA: its data in B_MIME_TYPE fields named by type (files as
// "text/uri-list"), and in "be:actions" the one action it proposes.
enum {
	B_COPY_TARGET = 'DDCP',
	B_MOVE_TARGET = 'DDMV',
	B_LINK_TARGET = 'DDLN'
};

#endif
