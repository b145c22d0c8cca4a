#ifndef FILE_KINDS_H
#define FILE_KINDS_H

#include <memory>
#include <string>

class BBitmap;
class BMimeType;

// What every row of one type shows alike: the kind column's text and the
// icon. Each type's is made the first time a row of it is listed and kept
// while the program runs, so that a hundred thousand rows of a few types
// hold a few texts and icons, not one of each a row.
struct FileKind {
	// The type's short description, else the type itself; empty for a row
	// with no type.
	std::string text;
	// The theme's 16 x 16 icon of the type; NULL when it has none, and the
	// row then asks its own entry.
	std::shared_ptr<const BBitmap> icon;
};

// The kind of type; the reference stays valid for the program's life.
const FileKind& KindOfType(const BMimeType& type);

#endif
