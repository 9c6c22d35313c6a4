#pragma once
// Validation of a document's XML text against a schema of tests/fiscal/bindings/esquemas/,
// with libxml2's schema validator (the one behind "xmllint --schema"). The schemas there are
// written for the tests from the element tables: names, nesting, order and repetition; as in
// the published schemas, only the root is in the namespace, the elements below it unqualified.
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

// The errors of validating the XML text against the test schema; empty when it is valid.
inline QString ErroresDeValidacion(const QString &xml, const QString &esquema)
{
    const QByteArray ruta = (CarpetaFuentes() + QStringLiteral("/tests/fiscal/bindings/esquemas/") + esquema).toUtf8();
    QString errores;
    xmlSchemaParserCtxtPtr analizador = xmlSchemaNewParserCtxt(ruta.constData());
    xmlSchemaPtr schema = xmlSchemaParse(analizador);
    xmlSchemaFreeParserCtxt(analizador);
    if (!schema) return QStringLiteral("el esquema no se lee");
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr validador = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        validador, [](void *destino, xmlErrorPtr e) { *static_cast<QString *>(destino) += QString::fromUtf8(e->message); },
        &errores);
    const int resultado = doc ? xmlSchemaValidateDoc(validador, doc) : -1;
    if (resultado != 0 && errores.isEmpty()) errores = QStringLiteral("no válido");
    xmlSchemaFreeValidCtxt(validador);
    if (doc) xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    return errores;
}

// An LROE request as the Batuz sender sends it: the root in the prefix "L" of its namespace,
// the elements below it in none.
inline QString ComoSeEnvia(const QString &xml)
{
    static const QRegularExpression raiz(QStringLiteral("<(LROE\\w*) xmlns="));
    const QRegularExpressionMatch m = raiz.match(xml);
    if (!m.hasMatch()) return xml;
    const QString nombre = m.captured(1);
    QString texto = xml;
    texto.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<L:") + nombre + QStringLiteral(" xmlns:L="));
    texto.replace(QStringLiteral("</") + nombre + u'>', QStringLiteral("</L:") + nombre + u'>');
    return texto;
}
