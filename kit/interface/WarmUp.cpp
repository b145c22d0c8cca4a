#include "WarmUp.h"

#include <thread>

#include <Font.h>
#include <Mime.h>

#include "FontEngine.h"
#include "MimeDatabase.h"
#include "TypeIcons.h"
#include "VolumeTable.h"

namespace BPrivate {

namespace {

// An exit that comes before FinishWarmUp joins the thread here, rather than
// ending the program over a thread still joinable.
struct WarmUpThread {
	~WarmUpThread()
	{
		if (thread.joinable())
			thread.join();
	}

	std::thread thread;
};

WarmUpThread sWarmUp;

}

void StartWarmUp()
{
	if (sWarmUp.thread.joinable())
		return;
	sWarmUp.thread = std::thread([] {
		TextWidth(*be_plain_font, "0", 1);
		GuessMimeTypeFrom("a.txt", nullptr, 0);
		IconForType(B_DIRECTORY_MIME_TYPE, B_MINI_ICON);
		VolumeTable::Default();
	});
}

void FinishWarmUp()
{
	if (sWarmUp.thread.joinable())
		sWarmUp.thread.join();
}

}
