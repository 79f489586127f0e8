// The test driver's view of the help window.
#include "platform/help_p.h"
#include "platform/testing_print.h"

std::string TestingHelpWindowPage() {
    return HelpWindowPage();
}

std::string TestingHelpWindowTitle() {
    return HelpWindowTitle();
}

std::string TestingHelpWindowText() {
    return HelpWindowText();
}
