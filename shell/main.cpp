// The program's entry: the hooks, the desktop application, the resources, then WinMain.
#include "platform/application.h"
#include "resources/register_resources.h"
#include "state/install_hooks.h"
#include "shell/win_main.h"

int main(int argc, char** argv) {
    InstallHooks();
    HINSTANCE instance = CreateApplication(argc, argv);
    RegisterResources();
    return WinMain(instance, nullptr, nullptr, SW_SHOWNORMAL);
}
