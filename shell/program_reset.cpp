// The ordered reset of every module. The platform has been started by
// PlatformStart (options, back-end) before this runs.
#include "shell/program_reset.h"

#include "colours/colour_menu.h"
#include "commands/key_table.h"
#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "common/real.h"
#include "constructions/circle_menu.h"
#include "constructions/construction_loop.h"
#include "constructions/extras_menu.h"
#include "constructions/five_point_menu.h"
#include "constructions/focus_directrix_menu.h"
#include "constructions/focus_focus_menu.h"
#include "constructions/rotation_menu.h"
#include "constructions/second_degree_menu.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "datafiles/data_files.h"
#include "figures/figures.h"
#include "graphwin/axes.h"
#include "graphwin/pull_down.h"
#include "graphwin/window_contents.h"
#include "graphwin/world_window.h"
#include "help/help_viewer.h"
#include "overlay/overlay_text.h"
#include "platform/platform.h"
#include "printing/printer_device.h"
#include "printing/printing.h"
#include "shell/settings_file.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/palette.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

void ResetProgram() {
    // common/: the shared constants the others use, the colour roles.
    SharedConstantsStartUp();
    ColourRolesStartUp();
    PendingMessageStartUp();
    // ui/: the framework's modules.
    GraphicsStateStartUp(); // CardDriver 0 (detect), no restart, PullDownCount 0
    LineEditorStartUp();    // FloatFormat off, ReplaceOnFirstKey on
    PanelsStartUp();        // CurrentWindow 2, menu and message panel 3, no axes drawn
    InfoScreensStartUp();   // no key labels, the credits stored, the version drawn
    KeysStartUp();          // translation table and the four key sets
    MessagesStartUp();      // AnimationDelay 51
    NumberEntryStartUp();
    PaletteStartUp();
    BlockStackStartUp();
    ScreenTextStartUp(); // nothing reported yet; the transcript and speech from the options
    // curves/ model: plane geometry and an empty curve list.
    GeometryStartUp();
    CurveListStartUp();
    // graphwin/: the graph window unit, its pull-downs and axes.
    WorldWindowStartUp();
    PullDownStartUp();
    AxesStartUp();
    WindowContentsStartUp();
    // curves/ view: the plotting pen.
    PlottingStartUp();
    // Services: data files, printer port, printing, overlay text and the
    // help viewer, in that order; the colour menu.
    DataFilesStartUp();
    PrinterDeviceStartUp();
    PrintingStartUp();
    OverlayTextStartUp();
    HelpViewerStartUp();
    ColoursStartUp();
    // commands/: the control-key labels of the keys help.
    CommandsStartUp();
    // constructions/: the shared menu loop and the construction menus.
    ConstructionStartUp();
    SecondDegreeStartUp();
    FocusDirectrixStartUp();
    FocusFocusStartUp();
    CircleMenuStartUp();
    FivePointMenuStartUp();
    RotationMenuStartUp();
    ExtrasMenuStartUp();
    // figures/: the figure export, and the platform's hooks into it.
    FiguresStartUp();
    SetExportHooks(&ExportFigureFile, &ExportNumberedFigures);
    // The message texts and the credits.
    InitMessageTexts();
    LoadMessageTexts(MsgFocusOnDirectrix, MsgFigureFailed);
    UnscrambleCredits();
    // shell/: the settings file, and its Alt-H command in the key table.
    SettingsFileStartUp();
    SetHoldSetupCommand(&SaveSettings);
    Graphics.AskStoredGraphs = true;
}
