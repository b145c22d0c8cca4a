#ifndef KIT_PRIVATE_DELAYED_POST_H
#define KIT_PRIVATE_DELAYED_POST_H

#include <Looper.h>
#include <OS.h>

namespace BPrivate {

// Posts what to the looper itself once system_time() reaches when; until
// then the looper does not count as idle. B_BAD_PORT_ID once it has quit.
status_t PostAt(BLooper* looper, uint32 what, bigtime_t when);

}

#endif
