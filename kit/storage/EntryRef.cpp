#include <Entry.h>

#include <cstdlib>
#include <cstring>

entry_ref::entry_ref()
	: device(0), directory(0), name(nullptr)
{
}

entry_ref::entry_ref(dev_t dev, ino_t dir, const char* refName)
	: device(dev), directory(dir), name(nullptr)
{
	set_name(refName);
}

entry_ref::entry_ref(const entry_ref& other)
	: device(other.device), directory(other.directory), name(nullptr)
{
	set_name(other.name);
}

entry_ref::~entry_ref()
{
	std::free(name);
}

status_t entry_ref::set_name(const char* newName)
{
	// newName may be this ref's own name: copied before the old one goes.
	char* copy = nullptr;
	if (newName != nullptr && (copy = strdup(newName)) == nullptr)
		return B_NO_MEMORY;
	std::free(name);
	name = copy;
	return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const
{
	if (device != other.device || directory != other.directory)
		return false;
	if (name == nullptr || other.name == nullptr)
		return name == other.name;
	return std::strcmp(name, other.name) == 0;
}

bool entry_ref::operator!=(const entry_ref& other) const
{
	return !(*this == other);
}

entry_ref& entry_ref::operator=(const entry_ref& other)
{
	if (this != &other) {
		device = other.device;
		directory = other.directory;
		set_name(other.name);
	}
	return *this;
}
