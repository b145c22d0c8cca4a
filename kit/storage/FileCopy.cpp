// Copying one file: its data, holes kept, then what describes it, and its
// name last.

#include "FileCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "ErrnoStatus.h"
#include "TreeWalker.h"

namespace BPrivate {

namespace {

// Cancel is looked at between chunks, so no chunk is larger.
const size_t kChunkSize = 1 << 20;
const char kPartialSuffix[] = ".varnel-partial";

// The name a file is written under where the file system has no unnamed
// files: hidden, saying what it is, within the name limit.
std::string PartialName(const char* name)
{
	size_t room = 255 - 1 - (sizeof(kPartialSuffix) - 1);
	std::string partial(1, '.');
	partial.append(name, std::min(std::strlen(name), room));
	return partial.append(kPartialSuffix);
}

// A file being written: unnamed until it lands under its name, and gone
// if it never does.
class NewFile {
public:
	NewFile(int folder) : fFolder(folder) {}
	~NewFile();

	status_t Create(const char* name);
	int Fd() const { return fFd.Get(); }
	status_t Land(const char* name);

private:
	int fFolder;
	UniqueFd fFd;
	std::string fPartial;
};

NewFile::~NewFile()
{
	if (!fPartial.empty())
		unlinkat(fFolder, fPartial.c_str(), 0);
}

status_t NewFile::Create(const char* name)
{
	fFd.Reset(openat(fFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
	if (fFd.IsValid())
		return B_OK;
	if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
		return StatusFromErrno();

	std::string partial = PartialName(name);
	for (int attempt = 0; attempt < 2; attempt++) {
		fFd.Reset(openat(fFolder, partial.c_str(),
			O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
		if (fFd.IsValid()) {
			fPartial = partial;
			return B_OK;
		}
		// Left by a copy that was killed: only a plain file goes.
		struct stat st;
		if (errno != EEXIST || fstatat(fFolder, partial.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
			|| !S_ISREG(st.st_mode) || unlinkat(fFolder, partial.c_str(), 0) != 0) {
			break;
		}
	}
	return StatusFromErrno();
}

status_t NewFile::Land(const char* name)
{
	if (fPartial.empty()) {
		char proc[64];
		std::snprintf(proc, sizeof(proc), "/proc/self/fd/%d", fFd.Get());
		if (linkat(AT_FDCWD, proc, fFolder, name, AT_SYMLINK_FOLLOW) == 0)
			return B_OK;
		// Without /proc, the descriptor itself, where the process may.
		if (errno == ENOENT && linkat(fFd.Get(), "", fFolder, name, AT_EMPTY_PATH) == 0)
			return B_OK;
		return StatusFromErrno();
	}
	if (renameat2(fFolder, fPartial.c_str(), fFolder, name, RENAME_NOREPLACE) != 0) {
		// Some file systems (NFS) refuse the flag: a link fails on a taken
		// name just the same.
		if ((errno != EINVAL && errno != ENOSYS)
			|| linkat(fFolder, fPartial.c_str(), fFolder, name, 0) != 0) {
			return StatusFromErrno();
		}
		unlinkat(fFolder, fPartial.c_str(), 0);
	}
	fPartial.clear();
	return B_OK;
}

// Writes all of data at offset.
bool WriteAll(int fd, const char* data, size_t size, off_t offset)
{
	while (size > 0) {
		ssize_t written = pwrite(fd, data, size, offset);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0) {
			if (written == 0)
				errno = ENOSPC;
			return false;
		}
		data += written;
		size -= size_t(written);
		offset += written;
	}
	return true;
}

// Copies up to size bytes at offset, inside the kernel while it can.
ssize_t CopyChunk(CopyContext& context, int from, int to, off_t offset, size_t size,
	bool* inKernel)
{
	if (*inKernel) {
		off_t in = offset;
		off_t out = offset;
		ssize_t copied = copy_file_range(from, &in, to, &out, size, 0);
		if (copied >= 0 || (errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP
			&& errno != ENOSYS && errno != EBADF)) {
			return copied;
		}
		*inKernel = false;
	}
	context.buffer.resize(kChunkSize);
	ssize_t length;
	do
		length = pread(from, context.buffer.data(), size, offset);
	while (length < 0 && errno == EINTR);
	if (length > 0 && !WriteAll(to, context.buffer.data(), size_t(length), offset))
		return -1;
	return length;
}

// The data, extent by extent where the file has holes, so that holes stay
// holes where the destination keeps them.
status_t CopyData(CopyContext& context, int from, int to, const struct stat& st,
	bool reportBytes)
{
	bool sparse = off_t(st.st_blocks) * 512 < st.st_size;
	bool inKernel = true;
	off_t size = st.st_size;
	off_t reported = 0;
	off_t offset = 0;
	while (offset < size) {
		off_t start = offset;
		off_t end = size;
		if (sparse) {
			start = lseek(from, offset, SEEK_DATA);
			if (start < 0 && errno != ENXIO)
				return StatusFromErrno();
			start = start < 0 ? size : std::min(start, size);
			off_t hole = start < size ? lseek(from, start, SEEK_HOLE) : size;
			end = hole < 0 ? size : std::min(hole, size);
		}
		for (off_t at = start; at < end;) {
			if (context.Progress().Cancelled())
				return B_CANCELED;
			ssize_t copied = CopyChunk(context, from, to, at,
				size_t(std::min<off_t>(kChunkSize, end - at)), &inKernel);
			if (copied < 0)
				return StatusFromErrno();
			if (copied == 0) {
				// The file shrank while it was copied.
				size = end = at;
				break;
			}
			at += copied;
			if (reportBytes) {
				context.Progress().Advanced(at - reported);
				reported = at;
			}
		}
		offset = end;
	}
	if (sparse && ftruncate(to, size) != 0)
		return StatusFromErrno();
	if (reportBytes && reported < size)
		context.Progress().Advanced(size - reported);
	return B_OK;
}

// Only root may write these namespaces; for others they are not the user's.
bool MayWrite(const CopyContext& context, const char* name)
{
	return context.asRoot
		|| (std::strncmp(name, "trusted.", 8) != 0 && std::strncmp(name, "security.", 9) != 0);
}

// Reads into buffer what call gives, growing it until it fits.
template<typename Call>
ssize_t ReadGrowing(std::vector<char>& buffer, Call call)
{
	if (buffer.size() < 4096)
		buffer.resize(4096);
	while (true) {
		ssize_t length = call(buffer.data(), buffer.size());
		if (length >= 0 || errno != ERANGE)
			return length;
		ssize_t needed = call(nullptr, 0);
		if (needed < 0)
			return needed;
		buffer.resize(std::max(size_t(needed), buffer.size() * 2));
	}
}

}

CopyContext::CopyContext()
	: pathOf([](const std::string& name) { return name; }),
	  asRoot(geteuid() == 0)
{
}

void CopyContext::Fail(const std::string& name, status_t reason, const char* part) const
{
	std::string path = pathOf(name);
	if (part != nullptr)
		path += std::string(" (") + part + ")";
	progress->Failed(path.c_str(), reason);
}

void CopyAttributes(CopyContext& context, int source, int destination,
	const std::string& name)
{
	ssize_t length = ReadGrowing(context.names, [source](char* buffer, size_t size) {
		return flistxattr(source, buffer, size);
	});
	if (length < 0) {
		if (errno != ENOTSUP)
			context.Fail(name, StatusFromErrno());
		return;
	}
	// The names stay in their own buffer while the values fill the other.
	for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(&context.names[at])) + 1) {
		const char* attribute = &context.names[at];
		if (!MayWrite(context, attribute))
			continue;
		ssize_t size = ReadGrowing(context.buffer, [source, attribute](char* buffer, size_t room) {
			return fgetxattr(source, attribute, buffer, room);
		});
		if (size < 0 || fsetxattr(destination, attribute, context.buffer.data(), size_t(size), 0) != 0)
			context.Fail(name, StatusFromErrno(), ("attribute " + std::string(attribute)).c_str());
	}
}

status_t CopyMetadata(const CopyContext& context, int destination, const struct stat& st)
{
	if (context.asRoot && fchown(destination, st.st_uid, st.st_gid) != 0)
		return StatusFromErrno();
	if (fchmod(destination, st.st_mode & (S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO)) != 0)
		return StatusFromErrno();
	const struct timespec times[2] = { st.st_atim, st.st_mtim };
	if (futimens(destination, times) != 0)
		return StatusFromErrno();
	return B_OK;
}

status_t CopyFileInto(CopyContext& context, int source, const struct stat& st, int folder,
	const std::string& name, bool reportBytes)
{
	// No other program's lock is waited for; one that holds it just does
	// not keep the copy from reading.
	flock(source, LOCK_SH | LOCK_NB);
	NewFile file(folder);
	status_t status = file.Create(name.c_str());
	if (status == B_OK)
		status = CopyData(context, source, file.Fd(), st, reportBytes);
	if (status == B_OK) {
		CopyAttributes(context, source, file.Fd(), name);
		status = CopyMetadata(context, file.Fd(), st);
	}
	if (status == B_OK)
		status = file.Land(name.c_str());
	if (status != B_OK && status != B_CANCELED)
		context.Fail(name, status);
	return status;
}

}
