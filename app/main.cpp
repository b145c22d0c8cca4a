#include <AppDefs.h>
#include <Message.h>

#include "app/AppVarnel.h"
#include "app/CommandLine.h"
#include "panes/Commands.h"

int main(int argc, char** argv)
{
	entry_ref folder;
	bool hasFolder;
	int status = ReadCommandLine(argc, argv, &folder, &hasFolder);
	if (status != GV_COMMAND_LINE_START)
		return status;

	AppVarnel* app = new AppVarnel;
	// Handled before any input, as the platform hands over the documents
	// a program is started with.
	if (hasFolder) {
		BMessage refs(B_REFS_RECEIVED);
		refs.AddRef(GV_REFS, &folder);
		app->PostMessage(&refs);
	}
	app->Run();
	delete app;
	return 0;
}
