// The window stress of WindowStress.h on a real display: drag images, menus
// and alerts open and close while threads post to the window that opens
// them and to the application. Exits with 0 once every round is done, every
// post arrived, every window but the host has gone and no thread but the
// main one went through SDL's event queue: a thread that does so while the
// main one waits in SDL sends an X event to one of SDL's windows, which
// races with the main thread destroying it. Run by stress.sh.
//   stress_demo ROUNDS

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <Application.h>

#include "WindowStress.h"

namespace {

SDL_threadID sMainThread;
std::atomic<int32> sForeignEvents{0};

int NoteThread(void*, SDL_Event*)
{
	if (SDL_ThreadID() != sMainThread)
		sForeignEvents++;
	return 0;
}

}

int main(int argc, char** argv)
{
	const int32 rounds = argc > 1 ? atoi(argv[1]) : 100;
	BApplication application("application/x-vnd.Varnel-stress-demo");
	auto* host = new WindowStress::HostWindow(BRect(100, 100, 299, 249));
	host->Show();
	sMainThread = SDL_ThreadID();
	SDL_AddEventWatch(NoteThread, nullptr);

	std::vector<std::thread> wakers;
	for (int32 i = 0; i < 2; i++) {
		wakers.emplace_back([rounds] {
			for (int32 post = 0; post < rounds * 100; post++)
				be_app->PostMessage('wake');
		});
	}
	WindowStress::Result result;
	std::thread controller([&] {
		result = WindowStress::Run(host, rounds);
		be_app->PostMessage(B_QUIT_REQUESTED);
	});
	application.Run();
	controller.join();
	for (std::thread& waker : wakers)
		waker.join();

	printf("idle %d, %d of %d posts, %d of %d alerts answered, %d windows left, "
		"%d events queued by other threads\n", int(result.idle), int(result.received),
		int(result.posted), int(result.answered), int(rounds), int(result.leftOver),
		int(sForeignEvents));
	bool done = result.idle && result.received == result.posted && result.answered == rounds
		&& result.leftOver == 0 && sForeignEvents == 0;
	return done ? 0 : 1;
}
