// Registration of the program's resources with the layer.
#include "resources/register_resources.h"

#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/resources.h"
#include "resources/about_dialog.h"
#include "resources/alk_graph_menu.h"
#include "resources/canvas_pixels.h"
#include "resources/dialog_alk_ph.h"
#include "resources/dialog_browse.h"
#include "resources/dialog_calendar.h"
#include "resources/dialog_constant_values.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_units.h"
#include "resources/dialog_water_form.h"
#include "resources/main_menu.h"
#include "resources/page_menus.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "resources/toolbar_images.h"

#include <functional>
#include <utility>

namespace {

// Each picture is drawn when it is first loaded: a start draws only the toolbar strips of the
// icon size in use and the background of the screen's shape.
void RegisterPicture(int id, std::function<PixelCanvas()> draw) {
    // The lambda takes over the drawing function, so it can still run long after this call has
    // returned. Each run draws a new canvas and converts it for the layer; nothing is drawn here.
    RegisterImageMaker(MAKEINTRESOURCEA(id),
                       [draw = std::move(draw)] { return CanvasPixels(draw()); });
}

void RegisterPictures() {
    const struct {
        int size, normal, disabled;
    } strips[] = {{64, kBitmapToolbar64, kBitmapToolbar64Disabled},
                  {48, kBitmapToolbar48, kBitmapToolbar48Disabled},
                  {32, kBitmapToolbar32, kBitmapToolbar32Disabled},
                  {24, kBitmapToolbar24, kBitmapToolbar24Disabled}};
    for (const auto& s : strips) {
        // The size is captured by value because strips is a local array that is gone by the time
        // the strip is drawn. The flag picks the normal or the disabled form.
        RegisterPicture(s.normal, [size = s.size] { return BuildToolbarStrip(size, false); });
        RegisterPicture(s.disabled, [size = s.size] { return BuildToolbarStrip(size, true); });
    }
    // One drawing per screen shape, at a modest size: the main window scales the picture to
    // itself anyway.
    const auto wide = [] { return BuildBackgroundPicture(960, 600); };     // 16:10
    const auto standard = [] { return BuildBackgroundPicture(800, 600); }; // 4:3
    const auto square = [] { return BuildBackgroundPicture(800, 640); };   // 5:4
    // The three sizes are all 16:10, so they share one drawing function under three ids. A new
    // screen size needs an id and a place in the group of its own shape, or the picture would be
    // stretched.
    for (int id :
         {kBitmapBackground1920x1200, kBitmapBackground1680x1050, kBitmapBackground1280x800})
        RegisterPicture(id, wide);
    for (int id : {kBitmapBackground1600x1200, kBitmapBackground1024x768, kBitmapBackground800x600,
                   kBitmapBackground640x480})
        RegisterPicture(id, standard);
    RegisterPicture(kBitmapBackground1280x1024, square);
    // A plain function fits here because the logo has one fixed size and nothing to capture.
    RegisterPicture(kBitmapAboutLogo, BuildAboutLogo);
}

} // namespace

// Fills the registries for strings, menus, dialog templates and pictures. It does not call
// RegisterGraph2DMenu or RegisterGraph3DMenu, so those must run separately before their menus are
// used.
void RegisterResources() {
    RegisterStrings(StringTable());
    RegisterMainMenu();
    RegisterPageMenus();
    RegisterAlkGraphMenu();
    RegisterDialogTemplate(AboutDialogTemplate());
    RegisterDialogTemplate(CalendarDialogTemplate());
    // Forms that come in several sizes register each size as a template of its own, so a new size
    // needs its own line here.
    RegisterDialogTemplate(WaterFormTemplate());
    RegisterDialogTemplate(WaterFormSmallTemplate());
    RegisterDialogTemplate(WaterFormMediumTemplate());
    RegisterDialogTemplate(MixInputSmallTemplate());
    RegisterDialogTemplate(MixInputMediumTemplate());
    RegisterDialogTemplate(MixInputLargeTemplate());
    RegisterDialogTemplate(ConstantValuesTemplate());
    RegisterDialogTemplate(AlkPhTemplate());
    RegisterDialogTemplate(AlkPhSmallTemplate());
    RegisterDialogTemplate(AlkPhMediumTemplate());
    RegisterDialogTemplate(AlkPhLargeTemplate());
    RegisterDialogTemplate(UnitsDialogTemplate());
    RegisterDialogTemplate(UnitsDialogSmallTemplate());
    RegisterDialogTemplate(UnitsDialogMediumTemplate());
    RegisterDialogTemplate(BrowseWorkFilesTemplate());
    RegisterDialogTemplate(BrowseRawDataTemplate());
    RegisterDialogTemplate(BrowseRawMaterialsTemplate());
    // Only the pictures sit behind a once-only static; the registrations above are made again on
    // every call.
    static const bool picturesDone = (RegisterPictures(), true);
    (void)picturesDone;
}
