// Print jobs for CUPS queues: the document Qt wrote for the printer is handed to the queue here,
// with the options Qt's own print engine would give it, so that the job number and a refusal come
// back to the layer instead of being lost.
#include "platform/print_system_p.h"

#include <QPageLayout>
#include <QPrintEngine>

#include <cups/cups.h>
#include <dlfcn.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The CUPS calls a job needs. The library is loaded when the first job is sent, not at start: it
// brings a score of libraries (TLS, Kerberos, DNS service discovery) that only printing to a
// queue uses, and loading them at start cost the program time and memory before its first paint.
struct CupsCalls {
    decltype(&cupsPrintFile2) printFile2;
    decltype(&cupsLastError) lastError;
    decltype(&cupsLastErrorString) lastErrorString;
    decltype(&ippErrorString) errorString;
    decltype(&cupsServer) server;
    decltype(&ippPort) port;
    decltype(&cupsEncryption) encryption;
    decltype(&httpConnect2) connect;
    decltype(&httpClose) close;
    decltype(&ippNewRequest) newRequest;
    decltype(&httpAssembleURI) assembleUri;
    decltype(&ippAddString) addString;
    decltype(&ippAddStrings) addStrings;
    decltype(&cupsDoRequest) doRequest;
    decltype(&ippFindAttribute) findAttribute;
    decltype(&ippGetInteger) getInteger;
    decltype(&ippGetString) getString;
    decltype(&ippDelete) deleteIpp;
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The calls, or null when the library or one of them cannot be found (tried once).
const CupsCalls* Cups() {
    static const std::optional<CupsCalls> calls = []() -> std::optional<CupsCalls> {
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        CupsCalls c{};
        if (Resolve(library, "cupsPrintFile2", c.printFile2) &&
            Resolve(library, "cupsLastError", c.lastError) &&
            Resolve(library, "cupsLastErrorString", c.lastErrorString) &&
            Resolve(library, "ippErrorString", c.errorString) &&
            Resolve(library, "cupsServer", c.server) && Resolve(library, "ippPort", c.port) &&
            Resolve(library, "cupsEncryption", c.encryption) &&
            Resolve(library, "httpConnect2", c.connect) && Resolve(library, "httpClose", c.close) &&
            Resolve(library, "ippNewRequest", c.newRequest) &&
            Resolve(library, "httpAssembleURI", c.assembleUri) &&
            Resolve(library, "ippAddString", c.addString) &&
            Resolve(library, "ippAddStrings", c.addStrings) &&
            Resolve(library, "cupsDoRequest", c.doRequest) &&
            Resolve(library, "ippFindAttribute", c.findAttribute) &&
            Resolve(library, "ippGetInteger", c.getInteger) &&
            Resolve(library, "ippGetString", c.getString) &&
            Resolve(library, "ippDelete", c.deleteIpp))
            return c;
        return std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

// The print dialog keeps the options a person chose under the queue's own settings here.
const auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::vector<std::pair<std::string, std::string>> JobOptions(const QPrinter& printer) {
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    const int copies = printer.copyCount();
    if (copies > 1) {
        options.emplace_back("copies", std::to_string(copies));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait
                                          ? "two-sided-long-edge"
                                          : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    if (QPrintEngine* engine = printer.printEngine()) {
        const QStringList chosen = engine->property(kCupsOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
            options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
    }
    return options;
}

// Whether the queue's printer is stopped, and the print system's word on why.
void AskPrinterState(const CupsCalls& cups, const std::string& queue, PrintSubmission& result) {
    char uri[HTTP_MAX_URI];
    const std::string resource = "/printers/" + queue;
    if (cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         cups.port(), resource.c_str()) < HTTP_URI_STATUS_OK)
        return;
    ipp_t* request = cups.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kAttributes[] = {"printer-state", "printer-state-message"};
    cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                    kAttributes);
    ipp_t* response = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/"); // frees the request
    if (!response)
        return;
    if (ipp_attribute_t* state = cups.findAttribute(response, "printer-state", IPP_TAG_ENUM))
        result.stopped = cups.getInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* message =
            cups.findAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        const char* text = cups.getString(message, 0, nullptr);
        if (result.stopped && text)
            result.stopMessage = text;
    }
    cups.deleteIpp(response);
}

} // namespace

PrintSubmission SubmitPrintJob(const QPrinter& printer, const std::string& file,
                               const std::string& title) {
    // A queue's instance ("queue/instance") keeps settings only; jobs go to the queue itself.
    const std::string queue = printer.printerName().section('/', 0, 0).toStdString();
    const auto options = JobOptions(printer);
    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const auto& [name, value] : options)
        list.push_back(
            cups_option_t{const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    PrintSubmission result;
    const CupsCalls* cups = Cups();
    if (!cups) {
        result.unreachable = true;
        result.reason = "the print system's library could not be loaded";
        return result;
    }
    result.jobId = cups->printFile2(CUPS_HTTP_DEFAULT, queue.c_str(), file.c_str(), title.c_str(),
                                    static_cast<int>(list.size()), list.data());
    if (result.jobId > 0) {
        // A stopped printer takes jobs and keeps them: the job waits and nothing prints, which
        // the person must be told, or the printout is silently missing.
        AskPrinterState(*cups, queue, result);
        return result;
    }
    const ipp_status_t status = cups->lastError();
    const char* text = cups->lastErrorString();
    result.reason = status == IPP_STATUS_ERROR_NOT_FOUND ? "the print system knows no such printer"
                    : text && *text                      ? text
                                                         : cups->errorString(status);
    // The queue's lookup fails first when the scheduler is gone: ask the scheduler itself.
    http_t* http = cups->connect(cups->server(), cups->port(), nullptr, AF_UNSPEC,
                                 cups->encryption(), 1, 5000, nullptr);
    result.unreachable = http == nullptr;
    if (http)
        cups->close(http);
    else
        result.reason = "the print system does not answer";
    return result;
}
