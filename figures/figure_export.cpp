// The platform's export hooks (figures.h): --export and export:FILE write
// one figure, Shift-F12 the numbered set beside the F12 screenshots. The
// shell installs both at the program reset.
#include <cstdio>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "figures/figures.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "ui/messages.h"
#include "ui/panels.h"

bool ExportFigureFile(const std::string& path, std::string& why) {
    FigureFormat f;
    if (!FigureFormatOf(path, f)) {
        why = "a figure's name ends in .svg, .pdf or .png";
        return false;
    }
    std::vector<unsigned char> bytes;
    return EncodeFigure(f, FigureOptionsFor(f), bytes, why) &&
           WriteFileAtomically(path, bytes, &why);
}

namespace {

// The message line now, whatever the program is waiting in: the key wait
// that Shift-F12 came through goes on with its panel, position, colour and
// write mode as they were.
void ShowMessageNow(MessageCode code) {
    const int panel = Panels.Current;
    const int x = GetX(), y = GetY();
    const int colour = GetColor();
    const int mode = GetWriteMode();
    SetWriteMode(CopyPut);
    PostMessage(code);
    ShowMessage();
    SelectPanel(panel);
    MoveTo(x, y);
    SetColor(colour);
    SetWriteMode(mode);
}

} // namespace

void ExportNumberedFigures() {
    const FigureFormat formats[] = {FigureFormat::Svg, FigureFormat::Pdf, FigureFormat::Png};
    const std::vector<std::string> extensions = {".svg", ".pdf", ".png"};
    std::vector<std::vector<unsigned char>> contents(3);
    std::string why, stem;
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i)
        ok = EncodeFigure(formats[i], FigureOptionsFor(formats[i]), contents[i], why);
    if (ok) ok = WriteNumberedFiles(extensions, contents, stem, why);
    if (ok) {
        std::fprintf(stderr, "verali: wrote %s.svg, %s.pdf and %s.png\n", stem.c_str(),
                     stem.c_str(), stem.c_str());
        SetMessageText(MsgFigureWritten, "wrote " + stem + ".*");
        ShowMessageNow(MsgFigureWritten);
    } else {
        std::fprintf(stderr, "verali: cannot write a figure%s%s: %s\n", stem.empty() ? "" : " ",
                     stem.c_str(), why.c_str());
        ShowMessageNow(MsgFigureFailed);
    }
}
