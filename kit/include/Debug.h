#ifndef _DEBUG_H
#define _DEBUG_H

// VARNEL_ASSERT(condition) checks what the code relies on: a looper locked,
// a view attached, a window present. Where it fails, a build without NDEBUG
// or a sanitizer build stops at once with the place and the condition, so a
// test that breaks a contract fails; any other build says so once on stderr
// for each place and goes on.

#include <atomic>

// VARNEL_EXPENSIVE_ASSERT(condition) is for checks that walk whole
// structures: only the builds that stop evaluate it.

#if !defined(NDEBUG) || defined(VARNEL_STRICT_ASSERTS)
#define VARNEL_ASSERTS_STOP true
#define VARNEL_EXPENSIVE_ASSERT(condition) VARNEL_ASSERT(condition)
#else
#define VARNEL_ASSERTS_STOP false
#define VARNEL_EXPENSIVE_ASSERT(condition) ((void)0)
#endif

namespace BPrivate {
void AssertionFailed(const char* condition, const char* file, int line, bool stop,
	std::atomic_flag* told);
}

#define VARNEL_ASSERT(condition) \
	do { \
		if (!(condition)) { \
			static std::atomic_flag varnelAssertTold; \
			BPrivate::AssertionFailed(#condition, __FILE__, __LINE__, VARNEL_ASSERTS_STOP, \
				&varnelAssertTold); \
		} \
	} while (false)

#endif
