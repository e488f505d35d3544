// The list markup of the e-mail import's lists on arbitrary text (the lines carry subjects
// and names from mail): parsing is stable when the tokens are written back, escaped text
// reads back as itself, and any line can be drawn, also with icons the list does not have.
#include "mailimport/ui/ListMarkup.h"

#include "base/fuzz/FuzzCheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstddef>
#include <cstdint>

using MailUi::ListMarkup;
using Orv::Fuzz::check;
using Token = ListMarkup::Token;

namespace {

// Created once and never destroyed, so that Qt's font caches stay reachable for the leak check.
struct World
{
    int argc = 1;
    char name[16] = "fuzz_ListMarkup";
    char *argv[2] = {name, nullptr};
    // Fonts and pixmaps need a GUI application; no display is used.
    bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application{argc, argv};
    ListMarkup::Style style;
    QImage canvas{120, 40, QImage::Format_ARGB32_Premultiplied};

    World()
    {
        // Three icons, so that "$ID" asks for one the strip does not have.
        QList<QPixmap> icons;
        for (const Qt::GlobalColor color : {Qt::red, Qt::green, Qt::blue}) {
            QPixmap icon(16, 16);
            icon.fill(color);
            icons << icon;
        }
        style = ListMarkup::mainWindowStyle(QFont(QStringLiteral("Liberation Sans"), 8), icons);
    }
};

QString written(const QList<Token> &tokens)
{
    QString text;
    for (const Token &token : tokens) {
        switch (token.kind) {
        case Token::Kind::Text:
            text += ListMarkup::escape(token.text);
            break;
        case Token::Kind::Command:
            text += u'$' + token.text;
            break;
        case Token::Kind::LineBreak:
            text += QStringLiteral("\r\n");
            break;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static World &world = *new World;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<Token> tokens = ListMarkup::parse(text);
    check(ListMarkup::parse(written(tokens)) == tokens);
    check(ListMarkup::visibleText(ListMarkup::escape(text)) == text);
    check(ListMarkup::hiddenPart(ListMarkup::escape(text)).isEmpty());
    (void)ListMarkup::hiddenPart(text);
    (void)ListMarkup::visibleText(text);

    // Drawing is slow for long texts and a list line is short.
    if (text.size() <= 512) {
        world.canvas.fill(Qt::transparent);
        QPainter painter(&world.canvas);
        ListMarkup::draw(painter, QRect(10, 10, 100, 20), text, world.style);
    }
    return 0;
}
