// The message table, the message line and the small waits built on it.
#include "ui/messages.h"

#include "common/colour_roles.h"
#include "common/message.h"
#include "platform/graph.h"
#include "ui/block_stack.h"
#include "ui/keys.h"
#include "ui/panels.h"

// Turns pending message codes into text on the screen and runs the short key waits that go with
// them. A posted code stays in Pending until ShowMessage draws it and resets it to 0, or until
// AskYesNo uses its text as a question and posts the answer. Texts must be loaded first, because a
// code without one draws as an empty string.
MessageState Messages{};

namespace {
constexpr std::size_t MaxMessageLength = 20;
constexpr std::uint16_t StartDelay = 51;
constexpr std::uint16_t DelayStep = 5;
// The text of a code; codes beyond the table have none.
const std::string& TextOf(MessageCode code) {
    // Static because a reference to it is returned, which must outlive the call.
    static const std::string none;
    return code <= MaxMessageCode ? Messages.MessageTexts[code] : none;
}
} // namespace

void MessagesStartUp() {
    // This empties the texts too, so InitMessageTexts has to run afterwards.
    Messages = MessageState{};
    Messages.AnimationDelay = StartDelay;
}

void SetMessageText(MessageCode code, const std::string& text) {
    if (code < 1 || code > MaxMessageCode) return;
    Messages.MessageTexts[code] = text.substr(0, MaxMessageLength);
}

void InitMessageTexts() {
    for (int c = 1; c <= MsgFixedPoints; ++c) Messages.MessageTexts[c].clear();
    LoadMessageTexts(1, MsgFixedPoints);
}

void LoadMessageTexts(MessageCode from, MessageCode to) {
    for (const MessageTextEntry& e : MessageTextTable)
        if (e.Code >= from && e.Code <= to) SetMessageText(e.Code, e.Text);
}

void ShowMessage() {
    SelectPanel(Panels.MessagePanel);
    const int r = Panels.Rows;
    ClearField(1, r, 19, r);
    if (Pending.PendingMessage == MsgCancelled) Pending.PendingMessage = 0;
    if (Pending.PendingMessage != 0) {
        SetColor(ColourRoles.TitleColour);
        OutText(TextOf(Pending.PendingMessage));
    }
    Pending.PendingMessage = 0;
    SetColor(ColourRoles.TextColour);
    SelectPanel(Panels.MenuPanel);
}

void PressAnyKey() {
    PostMessage(MsgPressAnyKey);
    ShowMessage();
    while (ReadKeyCode() == 0) {
    }
}

void ShowPauseHint() {
    PostMessage(MsgPauseQuit);
    ShowMessage();
    Messages.QuitRequested = false;
}

void AnimationKeys() {
    const KeyCode k = ReadKeyCodeAtOnce();
    switch (k) {
    case '+':
    case KeyUp:
        // From 51 the steps go down to 6 and then 1, where the test stops them; the unsigned delay
        // would otherwise wrap round.
        if (Messages.AnimationDelay > DelayStep) Messages.AnimationDelay -= DelayStep;
        break;
    case '-':
    case KeyDown:
        if (Messages.AnimationDelay <= 0xFFFF - DelayStep) Messages.AnimationDelay += DelayStep;
        break;
    case KeyEsc: Messages.QuitRequested = true; break;
    case ' ':
    case 'S':
    case 's': Messages.AnimationForward = !Messages.AnimationForward; break;
    case 'P':
    case 'p':
        // WaitHotKey also returns on Esc, Alt-M and Ctrl-End; the last two just resume, as P does.
        if (WaitHotKey("P") == KeyEsc) Messages.QuitRequested = true;
        break;
    default: break;
    }
}

bool MessageBox(int frameColour, const std::string& text) {
    SelectPanel(2);
    const int len = static_cast<int>(text.size());
    // With 80 columns and 20 characters c is 30: the frame spans columns 29 to 51 and the text 31
    // to 50.
    const int c = (Panels.Columns - len) / 2;
    const int r = Panels.Rows / 2 + 2;
    const int depth = BlockStack.Depth;
    SaveBlock(2, c - 1, r - 1, c + len + 1, r + 1);
    DrawBox(c - 1, r - 1, c + len + 1, r + 1, 0, frameColour);
    MoveToCell(c + 1, r);
    WriteMenuText(text);
    // A deeper stack means SaveBlock stored the block; only then may the caller restore it.
    return BlockStack.Depth > depth;
}

namespace {

// The question text in the box under the graph; a click on its Y or N
// answers it (MessageBox's cells).
void AskText(const std::string& text) {
    const bool saved = MessageBox(ColourRoles.TitleColour, text);
    // The last "Y/N" counts, since a subject placed before the question could contain one too.
    if (const std::size_t yn = text.rfind("Y/N"); yn != std::string::npos) {
        const int c = (Panels.Columns - static_cast<int>(text.size())) / 2 + 1;
        const int r = Panels.Rows / 2 + 2;
        AddCellClickTarget(c + static_cast<int>(yn), c + static_cast<int>(yn), r, 'Y');
        AddCellClickTarget(c + static_cast<int>(yn) + 2, c + static_cast<int>(yn) + 2, r, 'N');
    }
    const KeyCode k = WaitHotKey("NY");
    // Esc, Alt-M and Ctrl-End end the wait as well and count as No.
    PostMessage(k == 'Y' ? 0 : MsgAnswerNo);
    if (saved) RestoreBlock(2);
}

} // namespace

void AskYesNo() {
    AskText(TextOf(Pending.PendingMessage));
}

void AskYesNo(const std::string& subject) {
    const std::string& question = TextOf(Pending.PendingMessage);
    SelectPanel(2);
    // The box, its frame and a margin either side take eight columns.
    const int room = Panels.Columns - 8 - static_cast<int>(question.size()) - 2;
    AskText(FitToCells(subject, room, true) + ": " + question);
}
