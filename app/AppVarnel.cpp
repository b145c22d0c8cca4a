#include "app/AppVarnel.h"

#include <Directory.h>
#include <Message.h>

#include "app/GvAboutWindow.h"
#include "app/GvWindow.h"
#include "app/WindowSettings.h"
#include "panes/Commands.h"
#include "tree/GvTreeView.h"

const char* const kVarnelSignature = "application/x-vnd.Quillmoor.Varnel-2";

AppVarnel::AppVarnel()
	: BApplication(kVarnelSignature)
{
	const char* title = GvWindow::IsSmallScreen() ? "Varnel II" : "Varnel";
	// Where the user left it last time; the window keeps it inside the screen.
	BRect frame = GvWindow::FrameForScreen();
	float splitter = -1;
	GvViewChoice choice;
	ReadWindowSettings(&frame, &splitter, &choice);
	mainWindow = new GvWindow(frame, title, choice);
	if (splitter >= 0)
		mainWindow->SetSplitter(splitter);
	mainWindow->Show();
}

void AppVarnel::AboutRequested()
{
	GvAboutWindow* about = new GvAboutWindow(BRect(250, 200, 550, 420));
	about->SetTitle("About Varnel...");
	about->Show();
}

void AppVarnel::RefsReceived(BMessage* message)
{
	entry_ref ref;
	struct stat st;
	if (message->FindRef(GV_REFS, &ref) != B_OK || BDirectory(&ref).GetStat(&st) != B_OK)
		return;
	// The tree finds the volume's row by the folder's own device: a volume's
	// root has its own, unlike its ref, which names it in the folder above.
	BMessage open(GV_FOLDER_OPEN);
	open.AddRef(GV_SOURCE_REF, &ref);
	open.AddInt32(GV_DEVICE, st.st_dev);
	mainWindow->PostMessage(&open, mainWindow->tree);
}
