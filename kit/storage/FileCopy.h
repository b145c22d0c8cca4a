#ifndef KIT_STORAGE_FILE_COPY_H
#define KIT_STORAGE_FILE_COPY_H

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

	WalkProgress* progress = nullptr;
	bool asRoot;
	std::vector<char> buffer;
	std::vector<char> names;
};

// Copies the open regular file source, of stat st, into the open folder
// folder as name: written unnamed (or under a partial name where the file
// system cannot), then given its attributes, owner, mode and times, and only
// then its name, which must be free. reportPath names the file in failures;
// reportBytes sends its progress in bytes. B_CANCELED when cancelled;
// nothing stays behind unless B_OK.
status_t CopyFileInto(CopyContext& context, int source, const struct stat& st, int folder,
	const char* name, const std::string& reportPath, bool reportBytes);

// Gives destination, an open node, the extended attributes of source.
// Attributes the destination cannot hold are reported under reportPath.
void CopyAttributes(CopyContext& context, int source, int destination,
	const std::string& reportPath);

// Gives destination the owner (as root), mode (less setuid and setgid) and
// times of st.
status_t CopyMetadata(const CopyContext& context, int destination, const struct stat& st);

}

#endif
