#ifndef KIT_PRIVATE_DELAYED_POST_H
#define KIT_PRIVATE_DELAYED_POST_H

#include <Looper.h>
#include <OS.h>

namespace BPrivate {

// Posts what to the looper itself once system_time() reaches when; until
// then the looper does not count as idle. B_BAD_PORT_ID once it has quit.
// For loopers that wait in their own thread, as windows do: the
// application's display loop only sees it at its next wake.
status_t PostAt(BLooper* looper, uint32 what, bigtime_t when);

}

#endif
