#ifndef _MIME_H
#define _MIME_H

#include <SupportDefs.h>

// The two icon sizes, in pixels per side.
enum icon_size {
	B_LARGE_ICON = 32,
	B_MINI_ICON = 16
};

// The platform's own types of the nodes that have no content type.
#define B_DIRECTORY_MIME_TYPE "application/x-vnd.Be-directory"
#define B_VOLUME_MIME_TYPE "application/x-vnd.Be-volume"
#define B_SYMLINK_MIME_TYPE "application/x-vnd.Be-symlink"

#include <MimeType.h>

#endif
