#include <Debug.h>

#include <cstdio>
#include <cstdlib>

namespace BPrivate {

void AssertionFailed(const char* condition, const char* file, int line, bool stop,
	std::atomic_flag* told)
{
	if (!stop && told->test_and_set())
		return;
	std::fprintf(stderr, "%s:%d: broken assumption: %s\n", file, line, condition);
	if (stop)
		std::abort();
}

}
