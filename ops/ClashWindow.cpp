#include "ops/ClashWindow.h"

#include <Alert.h>
#include <Directory.h>
#include <Entry.h>
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <OS.h>
#include <TextView.h>
#include <View.h>

#include <cmath>
#include <string>

#include "panes/Look.h"
#include "panes/TrashMove.h"

namespace {

constexpr uint32 kChosen = 'clsh';
constexpr float kMargin = 10;
constexpr float kGap = 8;

}

struct GvClashWindow::Answer {
	sem_id answered = create_sem(0, "clash answer");
	int32 choice = GV_CLASH_CANCEL;
	bool applyToAll = false;

	~Answer() { delete_sem(answered); }
};

GvClashWindow::GvClashWindow(const char* name, const char* replaceWhy, bool several)
	:
	BWindow(BRect(0, 0, 399, 99), "", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
		B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fAnswer(std::make_shared<Answer>()),
	fApplyToAll(NULL)
{
	std::string text = std::string("Sorry, there's already a file or a folder with the same "
		"name in here.\n\n\"") + name + "\"";
	if (replaceWhy != NULL)
		text += std::string("\n\nIt cannot be replaced: ") + replaceWhy + ".";

	BView* background = new BView(Bounds(), "", B_FOLLOW_ALL, B_WILL_DRAW);
	background->SetViewColor(GV_GREY);
	float width = Bounds().Width() + 1;
	BRect textFrame(kMargin, kMargin, width - kMargin, kMargin + 10);
	BTextView* textView = new BTextView(textFrame, "text", textFrame.OffsetToCopy(0, 0),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW);
	textView->SetViewColor(GV_GREY);
	textView->MakeEditable(false);
	textView->MakeSelectable(false);
	textView->SetText(text.c_str());
	float textHeight = textView->TextHeight(0, textView->CountLines() - 1);
	textView->ResizeTo(textFrame.Width(), textHeight - 1);
	background->AddChild(textView);
	float top = std::ceil(kMargin + textHeight) + kGap;

	if (several) {
		fApplyToAll = new BCheckBox(BRect(kMargin, top, kMargin + 10, top + 10), "apply",
			"Apply to all", NULL);
		float boxWidth;
		float boxHeight;
		fApplyToAll->GetPreferredSize(&boxWidth, &boxHeight);
		fApplyToAll->ResizeTo(boxWidth - 1, boxHeight - 1);
		background->AddChild(fApplyToAll);
		top += boxHeight + kGap;
	}

	struct Choice {
		const char* label;
		int32 choice;
		bool shown;
		bool enabled;
	};
	const Choice choices[] = {
		{"Cancel", GV_CLASH_CANCEL, true, true},
		{"Skip", GV_CLASH_SKIP, several, true},
		{"Keep both", GV_CLASH_KEEP_BOTH, true, true},
		{"Replace", GV_CLASH_REPLACE, true, replaceWhy == NULL},
	};
	float right = width - kMargin;
	float buttonHeight = 0;
	for (int32 i = 3; i >= 0; i--) {
		if (!choices[i].shown)
			continue;
		BMessage* message = new BMessage(kChosen);
		message->AddInt32("choice", choices[i].choice);
		BButton* button = new BButton(BRect(0, 0, 74, 23), choices[i].label, choices[i].label,
			message);
		if (choices[i].choice == GV_CLASH_KEEP_BOTH)
			button->MakeDefault(true);
		button->SetEnabled(choices[i].enabled);
		float buttonWidth;
		button->GetPreferredSize(&buttonWidth, &buttonHeight);
		button->ResizeTo(buttonWidth - 1, buttonHeight - 1);
		button->MoveTo(right - buttonWidth + 1, top);
		right -= buttonWidth + kGap;
		background->AddChild(button);
	}
	ResizeTo(width - 1, top + buttonHeight + kMargin - 1);
	background->ResizeTo(Bounds().Width(), Bounds().Height());
	AddChild(background);
	MoveTo(BAlert::AlertPosition(Bounds().Width() + 1, Bounds().Height() + 1));
}

int32 GvClashWindow::Go(bool* applyToAll)
{
	std::shared_ptr<Answer> answer = fAnswer;
	Show();
	acquire_sem(answer->answered);
	if (applyToAll != NULL)
		*applyToAll = answer->applyToAll;
	return answer->choice;
}

void GvClashWindow::MessageReceived(BMessage* message)
{
	if (message->what == kChosen)
		_Answer(message->GetInt32("choice", GV_CLASH_CANCEL));
	else
		BWindow::MessageReceived(message);
}

void GvClashWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN && message->GetString("bytes", "")[0] == B_ESCAPE) {
		_Answer(GV_CLASH_CANCEL);
		return;
	}
	BWindow::DispatchMessage(message, handler);
}

GvClashWindow::~GvClashWindow()
{
	// Closed some other way, a waiting Go still returns: Cancel.
	if (fAnswer != nullptr)
		release_sem(fAnswer->answered);
}

void GvClashWindow::_Answer(int32 choice)
{
	if (fAnswer == nullptr)
		return;
	fAnswer->choice = choice;
	fAnswer->applyToAll = fApplyToAll != NULL && fApplyToAll->Value() == B_CONTROL_ON;
	// Off the screen at once, no longer blocking the other windows.
	Hide();
	release_sem(fAnswer->answered);
	fAnswer.reset();
	Quit();
}

int32 GvClashAnswers::Ask(const char* name, const char* replaceWhy)
{
	// A choice made for all that this entry cannot take is asked again.
	int32 choice = forAll;
	if (choice < 0 || (choice == GV_CLASH_REPLACE && replaceWhy != NULL)) {
		bool applyToAll = false;
		GvClashWindow* window = new GvClashWindow(name, replaceWhy, several);
		choice = window->Go(&applyToAll);
		if (applyToAll)
			forAll = choice;
	}
	if (choice == GV_CLASH_CANCEL)
		cancelled = true;
	return choice;
}

std::string GvFreeName(BDirectory* folder, const char* name)
{
	constexpr int kMostAttempts = 10000;
	for (int attempt = 1; attempt < kMostAttempts; attempt++) {
		std::string candidate = NumberedName(name, attempt, B_FILE_NAME_LENGTH - 1);
		if (!BEntry(folder, candidate.c_str()).Exists())
			return candidate;
	}
	return "";
}
