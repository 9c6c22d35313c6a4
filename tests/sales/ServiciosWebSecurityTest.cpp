// The WS-Security header written into a SOAP envelope: the token's own wsu:Id, optional
// attributes only when set, and the header read back by a parser that knows the namespaces.
#include "web_services/SWEBSecurity.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Writes a complete envelope around an empty operation, so that the header is the only part of
// interest in the result.
QByteArray Envelope(const wsse::Security &Cabecera)
{
    TOperacionSOAP o;
    o.EspacioNombres = QStringLiteral("http://prueba.test/ns");
    return SobreSOAP(o, TElementoSOAP(QStringLiteral("op")), {Cabecera.Elemento()});
}

// A token with its parts filled in, except for the password's Type_. The password contains markup
// characters to test escaping, and an empty Id stands for no identifier.
wsse::UsernameToken Token(const QString &Id)
{
    wsse::UsernameToken t;
    t.Id = Id;
    t.Username = wsse::Username{QStringLiteral("usuario")};
    wsse::Password p;
    p.Text = QStringLiteral("cl<a>ve");
    t.Password = p;
    wsse::Nonce n;
    n.Text = QStringLiteral("bm9uY2U=");
    n.EncodingType = wsse::CodificacionBase64Binary;
    t.Nonce = n;
    t.Created = wsse::Created{QDateTime(QDate(2026, 3, 14), QTime(16, 30), Qt::UTC)};
    return t;
}

// The attributes of the first element of that local name.
QXmlStreamAttributes AtributosDe(const QByteArray &Xml, const QString &Nombre, QString *Texto = nullptr)
{
    QXmlStreamReader r(Xml);
    // Stops at the first match, comparing local names only, so the prefix chosen by the writer
    // doesn't matter. If nothing matches, the failure is recorded, the result is empty and Texto
    // keeps its old value.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == Nombre) {
            // Copied before the text is read, because readElementText moves the reader on to the
            // end tag.
            QXmlStreamAttributes a = r.attributes();
            if (Texto) *Texto = r.readElementText(QXmlStreamReader::IncludeChildElements);
            return a;
        }
    }
    ADD_FAILURE() << "no element " << Nombre.toStdString();
    return {};
}

// Setting an Id brings in the wsu namespace, and the attribute must belong to it.
TEST(WSSecurity, TokenConIdDeclaraWsuYLoEscribe)
{
    wsse::Security s;
    s.MustUnderstand = true;
    s.UsernameToken = Token(QStringLiteral("UsernameToken-5"));
    const QByteArray xml = Envelope(s);
    EXPECT_TRUE(xml.contains("xmlns:wsu=\"" + wsse::EspacioUtility.toUtf8() + "\"")) << xml.constData();
    const QXmlStreamAttributes token = AtributosDe(xml, QStringLiteral("UsernameToken"));
    // Looked up by namespace and not by prefix, so it fails if the prefix isn't bound to the right
    // one.
    EXPECT_EQ(token.value(wsse::EspacioUtility, QStringLiteral("Id")), QStringLiteral("UsernameToken-5"));
    EXPECT_EQ(AtributosDe(xml, QStringLiteral("Security")).value(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"),
                                                                 QStringLiteral("mustUnderstand")),
              QStringLiteral("1"));
    QString texto;
    // The password's Type_ was not set, so the element carries no attributes at all.
    EXPECT_TRUE(AtributosDe(xml, QStringLiteral("Password"), &texto).isEmpty());
    EXPECT_EQ(texto, QStringLiteral("cl<a>ve")); // escaped on the wire, read back whole
    EXPECT_EQ(AtributosDe(xml, QStringLiteral("Nonce"), &texto).value(QStringLiteral("EncodingType")), wsse::CodificacionBase64Binary);
    EXPECT_EQ(texto, QStringLiteral("bm9uY2U="));
    AtributosDe(xml, QStringLiteral("Created"), &texto);
    // The time is written in UTC with milliseconds, even when they are zero.
    EXPECT_EQ(texto, QStringLiteral("2026-03-14T16:30:00.000Z"));
    // The members in their order.
    EXPECT_LT(xml.indexOf("Username>"), xml.indexOf("Password"));
    // Compares the first occurrence of each name, which is its opening tag. The reads above have
    // already found these elements, so neither position is -1.
    EXPECT_LT(xml.indexOf("Password"), xml.indexOf("Nonce"));
    EXPECT_LT(xml.indexOf("Nonce"), xml.indexOf("Created"));
}

// Optional parts that aren't set leave no trace, not even a namespace declaration.
TEST(WSSecurity, SinIdNiTypeNoSeEscribenAtributos)
{
    wsse::Security s;
    s.UsernameToken = Token(QString());
    const QByteArray xml = Envelope(s);
    // Covers the whole envelope, so Created must be written without wsu as well.
    EXPECT_FALSE(xml.contains("wsu")) << xml.constData();
    EXPECT_FALSE(xml.contains("Id=")) << xml.constData();
    // The leading space matters: without it the search would match the end of EncodingType=.
    EXPECT_FALSE(xml.contains(" Type=")) << xml.constData(); // EncodingType is set
    EXPECT_FALSE(xml.contains("mustUnderstand")) << xml.constData();

    wsse::Password p;
    p.Text = QStringLiteral("x");
    p.Type_ = wsse::TipoPasswordText;
    const TElementoSOAP e = p.Elemento();
    EXPECT_EQ(e.Atributo(QStringLiteral("Type")), wsse::TipoPasswordText);
    // An attribute that was not set comes back as a value that tests false, not as an empty text.
    EXPECT_FALSE(e.Atributo(QStringLiteral("Id")));
}

// Only Expires is given, so it is the single child, and the element itself belongs to the wsu
// namespace.
TEST(WSSecurity, TimestampYSuFallo)
{
    wsse::Timestamp t;
    t.Id = QStringLiteral("TS-1");
    t.Expires = wsse::Expires{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)};
    const TElementoSOAP e = t.Elemento();
    EXPECT_EQ(e.EspacioNombres, wsse::EspacioUtility);
    ASSERT_EQ(e.Hijos.size(), 1);
    EXPECT_EQ(e.Hijos[0].Nombre, QStringLiteral("Expires"));
    EXPECT_EQ(e.Hijos[0].Texto, QStringLiteral("2026-01-02T03:04:05.000Z"));
    EXPECT_EQ(e.Atributo(QStringLiteral("Id")), QStringLiteral("TS-1"));
    // The fault code is turned into its qualified name, prefix included.
    EXPECT_EQ(wsse::TextoDe(wsse::tTimestampFault::wsu_MessageExpired), QStringLiteral("wsu:MessageExpired"));
}

} // namespace
