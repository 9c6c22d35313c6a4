// The platform library's notices are told apart from the program's messages.
#include "supplier_offers/AvisosPlataforma.h"

#include <QString>
#include <gtest/gtest.h>

TEST(AvisosPlataforma, OnlyThePlatformLibrarysNoticesAreLeftOut)
{
    struct Caso
    {
        QtMsgType tipo;
        const char *categoria;
        const char *texto;
        bool dePlataforma;
    };
    // Neither text nor category decides alone. A known platform text counts under "default" or a
    // null category but not under the program's own "krm.servidor"; under the qt.qpa categories
    // the rows expect a notice whatever it says, and a fatal message goes through even from
    // "qt.core".
    const Caso casos[] = {
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", true},
        {QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
        {QtWarningMsg, "qt.qpa.xcb", "could not connect to display", true},
        {QtInfoMsg, "qt.qpa.fonts", "Populating font family aliases", true},
        {QtWarningMsg, nullptr, "This plugin does not support raise()", true},
        {QtWarningMsg, "default", "No suitable graphics backend found", true},
        {QtWarningMsg, "default", "Sandboxing disabled by user.", true},
        // The program's own messages, and anything fatal, go through.
        {QtWarningMsg, "default", "No ha sido posible leer los parámetros del archivo /datos/KRMVEX.INI", false},
        {QtCriticalMsg, "default", "Cannot create the data folder /datos", false},
        {QtWarningMsg, "krm.servidor", "This plugin does not support propagateSizeHints()", false},
        {QtFatalMsg, "qt.core", "fatal", false},
    };
    for (const Caso &c : casos) {
        // The trace names the failing row by its text; the propagateSizeHints() text appears in
        // two rows, which differ in category and expected result.
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(EsAvisoDePlataforma(c.tipo, c.categoria, QString::fromUtf8(c.texto)), c.dePlataforma);
    }
}
