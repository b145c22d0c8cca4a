#include "Labels.h"

#include <View.h>

#include <cstring>

#include "Look.h"

void DrawBeName(BView* view, const char* name)
{
	if (std::strncmp(name, "Be", 2) != 0) {
		view->DrawString(name);
		return;
	}
	view->SetHighColor(GV_BE_BLUE);
	view->DrawString(name, 1);
	view->SetHighColor(GV_BE_RED);
	view->DrawString(name + 1, 1);
	view->SetHighColor(GV_BLACK);
	view->DrawString(name + 2);
}
