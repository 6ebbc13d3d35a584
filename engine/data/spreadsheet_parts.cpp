// The entries of a zip archive in memory and the events of an XML text.
#include "engine/data/spreadsheet_parts.h"

#include "engine/data/data_table.h"

#include <expat.h>
#include <zip.h>

#include <exception>

namespace varimond
{

struct ZipEntries::Archive {
    zip_t *zip = nullptr;
};

ZipEntries::ZipEntries(std::string_view bytes) : archive_(std::make_unique<Archive>())
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr)
        archive_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_->zip == nullptr) {
        if (source != nullptr)
            zip_source_free(source);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw DataError("The file is not a spreadsheet: it is no zip archive (" + reason + ").");
    }
    zip_error_fini(&error);
}

ZipEntries::~ZipEntries()
{
    if (archive_->zip != nullptr)
        zip_discard(archive_->zip);
}

std::optional<std::string> ZipEntries::read(const std::string &name, std::size_t limit) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_->zip, name.c_str(), 0, &stat) != 0)
        return std::nullopt;
    const std::string where = "The spreadsheet's part " + name;
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        throw DataError(where + " unpacks to more than the " + std::to_string(limit / 1000000) +
                        " MB a part may hold here.");
    zip_file_t *file = zip_fopen(archive_->zip, name.c_str(), 0);
    if (file == nullptr)
        throw DataError(where + " cannot be unpacked (it may be encrypted or damaged).");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            zip_fclose(file);
            throw DataError(where + " cannot be unpacked (it may be damaged).");
        }
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
        if (bytes.size() > limit) {
            zip_fclose(file);
            throw DataError(where + " unpacks to more than the " + std::to_string(limit / 1000000) +
                            " MB a part may hold here.");
        }
    }
    zip_fclose(file);
    return bytes;
}

std::optional<std::string_view> attribute(const XmlAttributes &attributes, std::string_view name)
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return value;
    return std::nullopt;
}

namespace
{

std::string_view localName(const char *name)
{
    const std::string_view full(name);
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

struct ParseState {
    const XmlHandlers *handlers = nullptr;
    XML_Parser parser = nullptr;
    XmlAttributes attributes;
    std::exception_ptr failure;
};

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto &state = *static_cast<ParseState *>(data);
    if (state.failure || !state.handlers->start)
        return;
    state.attributes.clear();
    for (std::size_t i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
        state.attributes.emplace_back(localName(attributes[i]), attributes[i + 1]);
    try {
        state.handlers->start(localName(name), state.attributes);
    } catch (...) {
        state.failure = std::current_exception();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    auto &state = *static_cast<ParseState *>(data);
    if (state.failure || !state.handlers->end)
        return;
    try {
        state.handlers->end(localName(name));
    } catch (...) {
        state.failure = std::current_exception();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void XMLCALL onText(void *data, const XML_Char *text, int length)
{
    auto &state = *static_cast<ParseState *>(data);
    if (state.failure || !state.handlers->text || length <= 0)
        return;
    try {
        state.handlers->text(std::string_view(text, static_cast<std::size_t>(length)));
    } catch (...) {
        state.failure = std::current_exception();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

} // namespace

void parseXml(std::string_view xml, const XmlHandlers &handlers, const std::string &part)
{
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
        XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw DataError("There is not enough memory to read the spreadsheet.");
    ParseState state;
    state.handlers = &handlers;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    // Fed in pieces, as expat takes an int length.
    constexpr std::size_t kPiece = std::size_t{1} << 24;
    std::size_t done = 0;
    do {
        const std::size_t size = std::min(kPiece, xml.size() - done);
        const bool last = done + size == xml.size();
        const XML_Status status =
            XML_Parse(parser.get(), xml.data() + done, static_cast<int>(size), last);
        if (state.failure)
            std::rethrow_exception(state.failure);
        if (status != XML_STATUS_OK)
            throw DataError("The spreadsheet's part " + part + " is damaged: " +
                            XML_ErrorString(XML_GetErrorCode(parser.get())) + " in line " +
                            std::to_string(XML_GetCurrentLineNumber(parser.get())) + ".");
        done += size;
    } while (done < xml.size());
}

} // namespace varimond
