// Scratch folders, and a private home in one, so that no test touches the
// real home.

#ifndef TEST_SUPPORT_PRIVATE_HOME_H
#define TEST_SUPPORT_PRIVATE_HOME_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {

// A fresh folder under /tmp, removed with everything in it; or a folder
// someone else made and removes.
class Scratch {
public:
	Scratch()
	{
		char pattern[] = "/tmp/varnel-test-XXXXXX";
		if (mkdtemp(pattern) == nullptr)
			ADD_FAILURE() << "no scratch folder under /tmp";
		fPath = pattern;
		fOwned = true;
	}

	explicit Scratch(const std::string& madeElsewhere) : fPath(madeElsewhere) {}

	~Scratch()
	{
		std::error_code ignored;
		if (fOwned)
			std::filesystem::remove_all(fPath, ignored);
	}

	Scratch(const Scratch&) = delete;
	Scratch& operator=(const Scratch&) = delete;

	const std::string& Path() const { return fPath; }

	std::string operator/(const std::string& relative) const
	{
		return fPath + "/" + relative;
	}

	// A folder (with its parents) below the scratch folder; its path.
	std::string Folder(const std::string& relative) const
	{
		std::filesystem::create_directories(*this / relative);
		return *this / relative;
	}

	std::string File(const std::string& relative,
		const std::string& content = "") const
	{
		std::ofstream(*this / relative, std::ios::binary) << content;
		return *this / relative;
	}

private:
	std::string fPath;
	bool fOwned = false;
};

// HOME and the XDG folders in a scratch folder for the object's life, HOME
// at home inside it. The cache lies beside the home, so that what libraries
// cache never shows among the home's folders. With root, the folders go in
// that folder, which stays.
class PrivateHome {
public:
	explicit PrivateHome(const std::string& home = "home", const std::string& root = "")
		:
		fRoot(root.empty() ? std::make_unique<Scratch>() : std::make_unique<Scratch>(root)),
		fHome(fRoot->Folder(home))
	{
		_Set("HOME", fHome);
		_Set("XDG_DATA_HOME", fRoot->Folder(home + "/.local/share"));
		_Set("XDG_CONFIG_HOME", fRoot->Folder(home + "/.config"));
		_Set("XDG_CACHE_HOME", fRoot->Folder("cache"));
	}

	~PrivateHome()
	{
		for (auto saved = fSaved.rbegin(); saved != fSaved.rend(); saved++) {
			if (saved->second.has_value())
				setenv(saved->first.c_str(), saved->second->c_str(), 1);
			else
				unsetenv(saved->first.c_str());
		}
	}

	PrivateHome(const PrivateHome&) = delete;
	PrivateHome& operator=(const PrivateHome&) = delete;

	const Scratch& Root() const { return *fRoot; }
	const std::string& Home() const { return fHome; }

private:
	void _Set(const char* name, const std::string& value)
	{
		const char* old = getenv(name);
		fSaved.emplace_back(name, old != nullptr
			? std::optional<std::string>(old) : std::nullopt);
		setenv(name, value.c_str(), 1);
	}

	std::unique_ptr<Scratch> fRoot;
	std::string fHome;
	std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

}

#endif
