// PdfDocument through the poppler module, loaded by the first document opened: the programs start
// without poppler, and run without it where it is not installed, refusing only PDF files.
#include "pdf/pdf_document.h"

#include "pdf/pdf_limits.h"
#include "pdf/pdf_module.h"

#include <cmath>
#include <string>

#if defined(__linux__)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace varimond
{

namespace
{

struct Module {
    VarimondPdfOpenFunction open = nullptr;
    std::string refusal; // why PDFs cannot be read, when open is null
};

#if defined(__linux__)
// The folder of the running program, where the module's folder is found relative to it (in the
// build tree as in an installation); empty when /proc is not there.
std::string programFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size())
        return {};
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/'));
}

Module load()
{
    Module module;
    const std::string folder = programFolder();
    const std::string path = folder + "/" VARIMOND_PDF_MODULE_FROM_PROGRAM "/" VARIMOND_PDF_MODULE;
    if (folder.empty() || access(path.c_str(), F_OK) != 0) {
        module.refusal = kNoPdfSupport;
        return module;
    }
    // Never closed: the documents it made may live until the program ends.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = dlerror();
        module.refusal = std::string("Varimond reads PDF files through poppler, which cannot be "
                                     "loaded (") +
                         (reason ? reason : "not found") + "): install the package " +
                         kPopplerPackage + ".";
        return module;
    }
    const auto interface =
        reinterpret_cast<VarimondPdfInterfaceFunction>(dlsym(handle, kPdfInterfaceSymbol));
    const auto open = reinterpret_cast<VarimondPdfOpenFunction>(dlsym(handle, kPdfOpenSymbol));
    if (!interface || !open || interface() != kPdfModuleInterface) {
        module.refusal = std::string(kNoPdfSupport) + " (" + path + " is from another build)";
        return module;
    }
    module.open = open;
    return module;
}
#else
Module load()
{
    return {nullptr, kNoPdfSupport};
}
#endif

const Module &module()
{
    static const Module loaded = load();
    return loaded;
}

} // namespace

struct PdfDocument::Pages {
    std::unique_ptr<PdfPages> pages;
};

bool pdfSupported()
{
    return module().open != nullptr;
}

PdfDocument::PdfDocument(PdfBytes bytes, const Progress &progress)
    : pages_(std::make_unique<Pages>())
{
    const Module &reader = module();
    if (!reader.open)
        throw PdfError(reader.refusal);
    pages_->pages.reset(reader.open(&bytes.data, &progress));
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::pageCount() const
{
    return pages_->pages->pageCount();
}

PageBox PdfDocument::pageSize(int page) const
{
    return pages_->pages->pageSize(page);
}

std::vector<PageWord> PdfDocument::words(int page) const
{
    return pages_->pages->words(page);
}

PageImage PdfDocument::render(int page, double dotsPerInch) const
{
    const PageBox size = pageSize(page);
    const double scale = dotsPerInch / 72;
    return render(page, dotsPerInch, 0, 0, int(std::ceil(size.width() * scale)),
                  int(std::ceil(size.height() * scale)));
}

PageImage PdfDocument::render(int page, double dotsPerInch, int x, int y, int width,
                              int height) const
{
    if (!(dotsPerInch > 0) || width <= 0 || height <= 0 ||
        double(width) * double(height) > kMaxPagePixels)
        throw PdfError("Page " + std::to_string(page + 1) + " of the PDF is too large to draw.");
    return pages_->pages->render(page, dotsPerInch, x, y, width, height);
}

} // namespace varimond
