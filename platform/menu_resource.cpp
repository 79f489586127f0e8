// The registry of menu resources.
#include "platform/menu_resource.h"

#include <map>

namespace {

// Keeps pointers to registered menu tables in one map ordered by number; being built on first use,
// it can be filled during static initialisation in any order.
std::map<int, const MenuTemplate*>& Menus() {
    static std::map<int, const MenuTemplate*> menus;
    return menus;
}

} // namespace

void RegisterMenuTemplate(const MenuTemplate& menuTemplate) {
    Menus()[menuTemplate.number] = &menuTemplate;
}

const MenuTemplate* FindMenuTemplate(int number) {
    // Uses find because operator[] would insert a null entry for an unknown number.
    auto it = Menus().find(number);
    return it == Menus().end() ? nullptr : it->second;
}

std::vector<int> MenuTemplateNumbers() {
    std::vector<int> numbers;
    for (const auto& [number, menu] : Menus())
        numbers.push_back(number);
    return numbers;
}
