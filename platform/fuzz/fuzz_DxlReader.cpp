// A Notes DXL export read as the mail client reads it: every document turned into the model,
// once with MIME bodies kept and once converted to rich text as the session's ConvertMime
// does, with every item's text, MIME entity tree and attachment.
#include "platform/dxl/DxlReader.h"
#include "platform/dxl/NotesDocument.h"

#include "base/Errors.h"
#include "base/fuzz/FuzzCheck.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// Nesting deeper than this is the parser's concern, not this walk's stack.
constexpr int MaxDepth = 64;

void walkEntity(Domino::NotesMIMEEntity &entity, int depth)
{
    entity.DecodeContent();
    (void)entity.ContentAsText();
    if (depth == MaxDepth)
        return;
    for (auto child = entity.GetFirstChildEntity(); child; child = child->GetNextSibling())
        walkEntity(*child, depth + 1);
}

void walkDocument(const Domino::NotesDocument &document)
{
    for (const Domino::NotesItem *item : document.Items()) {
        (void)item->Text();
        (void)item->DateTimeValue();
        if (const auto entity = item->GetMIMEEntity())
            walkEntity(*entity, 0);
        for (const QString &name : item->Values()) {
            if (const auto attachment = document.GetAttachment(name))
                Orv::Fuzz::check(Orv::Fuzz::isSafeFileName(attachment->Name()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        Domino::Internal::DxlReader reader(&buffer, QStringLiteral("fuzz"));
        while (std::optional<Domino::Internal::DxlDocument> doc = reader.next()) {
            walkDocument(Domino::NotesDocument(*doc, true));
            walkDocument(Domino::NotesDocument(std::move(*doc), false));
        }
    } catch (const EOrvError &) {
    }
    return 0;
}
