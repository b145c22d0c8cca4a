#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 sem_id;

// Microseconds since an arbitrary start (monotonic).
bigtime_t system_time();
// Sleeps for the given number of microseconds.
status_t snooze(bigtime_t microseconds);
// The id of the calling thread (the kernel's thread id).
thread_id find_thread(const char* name);

#define B_OS_NAME_LENGTH 32

// Counting semaphores. A looper blocked in acquire_sem waits as it does in
// BAlert::Go: a window that waits there for another window's answer is in
// a modal wait. release_sem returns once a thread blocked on the semaphore
// has taken it, so the waiter is running again before the releaser goes on.
// delete_sem wakes every waiter with B_BAD_SEM_ID.
sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id semaphore);
status_t acquire_sem(sem_id semaphore);
status_t release_sem(sem_id semaphore);

#endif
