// The registry of dialog templates and the size-variant choice.
#include "platform/dialog_template.h"

#include "platform/dialog_template_p.h"

#include <map>

namespace {

std::map<int, const DialogTemplate*>& Templates() {
    // Built at the first call, so a registration made while another file's statics are being
    // initialised still finds a constructed map.
    static std::map<int, const DialogTemplate*> templates;
    return templates;
}

} // namespace

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
    Templates()[dialogTemplate.number] = &dialogTemplate;
}

std::vector<int> RegisteredDialogTemplateNumbers() {
    std::vector<int> numbers;
    for (const auto& [number, t] : Templates())
        numbers.push_back(number);
    return numbers;
}

const DialogTemplate* FindDialogTemplate(int number) {
    auto it = Templates().find(number);
    return it == Templates().end() ? nullptr : it->second;
}

int ChooseTemplateByWidth(int screenWidth, int upTo640, int upTo800, int wider) {
    // Both limits are inclusive: 640 gives upTo640, 641 and 800 give upTo800, 801 gives wider.
    if (screenWidth <= 640)
        return upTo640;
    return screenWidth <= 800 ? upTo800 : wider;
}

int ChooseTemplateByHeight(int height, int below800, int upTo1000, int higher) {
    // Unlike the width limits, the first one here is exclusive: 799 gives below800, while 800 and
    // 1000 give upTo1000.
    if (height < 800)
        return below800;
    return height <= 1000 ? upTo1000 : higher;
}
