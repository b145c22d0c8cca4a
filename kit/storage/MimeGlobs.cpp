// The shared MIME database's file name patterns, read from the globs2 files
// GIO reads, only to tell which names no pattern can match. The answer errs
// towards "may match": cases are folded both ways and every pattern counts,
// whatever its weight, so GIO stays the one that decides a name's type.

#include "MimeGlobs.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fnmatch.h>
#include <sys/stat.h>
#include <time.h>

#include <glib.h>

#include "MimeDatabase.h"

namespace BPrivate {

namespace {

char Lower(char c)
{
	return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool IsAscii(const std::string& text)
{
	for (char c : text) {
		if (static_cast<unsigned char>(c) >= 0x80)
			return false;
	}
	return true;
}

bool IsWild(char c)
{
	return c == '*' || c == '?' || c == '[' || c == '\\';
}

bool HasWild(const std::string& text, size_t from = 0)
{
	for (size_t i = from; i < text.size(); i++) {
		if (IsWild(text[i]))
			return true;
	}
	return false;
}

// The longest run of plain characters outside brackets, which every name the
// pattern matches contains; empty when escapes make that hard to tell.
std::string LongestPlainRun(const std::string& pattern)
{
	if (pattern.find('\\') != std::string::npos)
		return "";
	std::string longest;
	std::string run;
	for (size_t i = 0; i < pattern.size(); i++) {
		const char c = pattern[i];
		if (c != '*' && c != '?' && c != '[') {
			run += c;
			continue;
		}
		if (run.size() > longest.size())
			longest = run;
		run.clear();
		if (c == '[') {
			// A ']' first in the set, or after its '!', is one of its members.
			size_t end = i + 1;
			if (end < pattern.size() && pattern[end] == '!')
				end++;
			if (end < pattern.size() && pattern[end] == ']')
				end++;
			end = pattern.find(']', end);
			if (end == std::string::npos)
				return "";
			i = end;
		}
	}
	return run.size() > longest.size() ? run : longest;
}

// The "*SUFFIX" patterns, read from a name's last character back, so that
// a name is tried against all of them in one short walk.
class SuffixTree {
public:
	SuffixTree() : fNodes(1) {}

	void Add(const std::string& suffix)
	{
		size_t node = 0;
		for (auto c = suffix.rbegin(); c != suffix.rend(); ++c)
			node = _AddChild(node, *c);
		fNodes[node].end = true;
	}

	bool AnyEnds(const std::string& name) const
	{
		size_t node = 0;
		for (auto c = name.rbegin(); c != name.rend(); ++c) {
			node = _Child(node, *c);
			if (node == 0)
				return false;
			if (fNodes[node].end)
				return true;
		}
		return false;
	}

private:
	struct Node {
		std::vector<std::pair<char, size_t>> children;
		bool end = false;
	};

	// 0, the root, stands for no such child.
	size_t _Child(size_t node, char c) const
	{
		for (const auto& child : fNodes[node].children) {
			if (child.first == c)
				return child.second;
		}
		return 0;
	}

	size_t _AddChild(size_t node, char c)
	{
		if (size_t child = _Child(node, c))
			return child;
		fNodes.emplace_back();
		fNodes[node].children.emplace_back(c, fNodes.size() - 1);
		return fNodes.size() - 1;
	}

	std::vector<Node> fNodes;
};

// The ASCII letters a text holds, case folded, so that a pattern whose plain
// run needs a letter the name lacks is passed over without a search.
class Letters {
public:
	explicit Letters(const std::string& text = "")
	{
		for (char c : text)
			fBits[static_cast<unsigned char>(Lower(c)) >> 6]
				|= uint64_t(1) << (static_cast<unsigned char>(Lower(c)) & 63);
	}

	bool Within(const Letters& other) const
	{
		for (size_t i = 0; i < std::size(fBits); i++) {
			if ((fBits[i] & ~other.fBits[i]) != 0)
				return false;
		}
		return true;
	}

private:
	uint64_t fBits[4] = {};
};

struct Glob {
	Glob(const std::string& pattern, const std::string& plainRun)
		: pattern(pattern), plainRun(plainRun), runLetters(plainRun) {}

	std::string pattern;
	std::string plainRun;
	Letters runLetters;
};

// Every pattern of the database, in the three forms a name is tried against.
struct Patterns {
	// False when some folder of the database cannot be read as patterns.
	bool readable = true;
	bool matchAll = false;
	bool nonAscii = false;
	std::unordered_set<std::string> literals;
	SuffixTree suffixes;
	std::vector<Glob> globs;

	void Add(const std::string& pattern)
	{
		if (pattern.empty())
			return;
		if (!IsAscii(pattern)) {
			// ASCII case folding cannot tell where such a pattern matches.
			nonAscii = true;
			globs.emplace_back(pattern, "");
		} else if (!HasWild(pattern))
			literals.insert(AsciiLowered(pattern.c_str()));
		else if (pattern[0] == '*' && !HasWild(pattern, 1)) {
			if (pattern.size() == 1)
				matchAll = true;
			else
				suffixes.Add(AsciiLowered(pattern.c_str() + 1));
		} else
			globs.emplace_back(pattern, LongestPlainRun(pattern));
	}

	// Lines are "weight:type:pattern[:flags]"; a type's "__NOGLOBS__"
	// only takes patterns away, so it is read as one more pattern.
	bool Read(const std::string& path)
	{
		std::ifstream file(path);
		if (!file)
			return false;
		std::string line;
		while (std::getline(file, line)) {
			if (line.empty() || line[0] == '#')
				continue;
			const size_t typeStart = line.find(':');
			const size_t patternStart = typeStart == std::string::npos
				? std::string::npos : line.find(':', typeStart + 1);
			if (patternStart == std::string::npos)
				return false;
			const size_t patternEnd = line.find(':', patternStart + 1);
			Add(line.substr(patternStart + 1, patternEnd == std::string::npos
				? std::string::npos : patternEnd - patternStart - 1));
		}
		return !file.bad();
	}

	bool MayMatch(const char* name) const
	{
		if (!readable || matchAll || std::strchr(name, '/') != nullptr)
			return true;
		const std::string lowered = AsciiLowered(name);
		if (nonAscii && !IsAscii(lowered))
			return true;
		if (literals.count(lowered) != 0 || suffixes.AnyEnds(lowered))
			return true;
		const Letters letters(lowered);
		for (const Glob& glob : globs) {
			if (!glob.plainRun.empty() && (!glob.runLetters.Within(letters)
					|| strcasestr(name, glob.plainRun.c_str()) == nullptr))
				continue;
			if (fnmatch(glob.pattern.c_str(), name, FNM_CASEFOLD) == 0)
				return true;
		}
		return false;
	}
};

// The files GIO may read the patterns from, and how they stood when read.
struct Source {
	std::string path;
	bool exists = false;
	struct timespec modified = {};
	off_t size = 0;
	ino_t inode = 0;

	bool operator==(const Source& other) const
	{
		return path == other.path && exists == other.exists && size == other.size
			&& inode == other.inode && modified.tv_sec == other.modified.tv_sec
			&& modified.tv_nsec == other.modified.tv_nsec;
	}
};

std::vector<std::string> DatabaseFolders()
{
	std::vector<std::string> folders = {std::string(g_get_user_data_dir()) + "/mime"};
	for (const gchar* const* dir = g_get_system_data_dirs(); *dir != nullptr; dir++)
		folders.push_back(std::string(*dir) + "/mime");
	return folders;
}

const char* const kSourceFiles[] = {"globs2", "globs", "mime.cache"};

std::vector<Source> CurrentSources()
{
	std::vector<Source> sources;
	for (const std::string& folder : DatabaseFolders()) {
		for (const char* file : kSourceFiles) {
			Source source;
			source.path = folder + "/" + file;
			struct stat st;
			if (stat(source.path.c_str(), &st) == 0) {
				source.exists = true;
				source.modified = st.st_mtim;
				source.size = st.st_size;
				source.inode = st.st_ino;
			}
			sources.push_back(source);
		}
	}
	return sources;
}

std::unique_ptr<const Patterns> ReadPatterns(const std::vector<Source>& sources)
{
	auto patterns = std::make_unique<Patterns>();
	const size_t perFolder = std::size(kSourceFiles);
	for (size_t i = 0; i + perFolder <= sources.size(); i += perFolder) {
		const Source& globs2 = sources[i];
		if (globs2.exists) {
			if (!patterns->Read(globs2.path))
				patterns->readable = false;
		} else if (sources[i + 1].exists || sources[i + 2].exists)
			patterns->readable = false;
	}
	return patterns;
}

// The patterns as the files now stand, looked at again once a second at
// most (GIO itself looks every few seconds).
class Database {
public:
	std::shared_ptr<const Patterns> Current()
	{
		std::lock_guard<std::mutex> lock(fLock);
		// The coarse clock: read for every name listed, it must cost nothing.
		struct timespec now;
		clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
		if (fPatterns == nullptr || now.tv_sec != fChecked) {
			fChecked = now.tv_sec;
			std::vector<Source> sources = CurrentSources();
			if (fPatterns == nullptr || !(sources == fSources)) {
				fPatterns = ReadPatterns(sources);
				fSources = std::move(sources);
			}
		}
		return fPatterns;
	}

private:
	std::mutex fLock;
	std::shared_ptr<const Patterns> fPatterns;
	std::vector<Source> fSources;
	time_t fChecked = 0;
};

}

bool NameMayHaveType(const char* name)
{
	static Database sDatabase;
	return sDatabase.Current()->MayMatch(name);
}

}
