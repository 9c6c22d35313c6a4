#pragma once
// Validation of a built document against a schema written for the binding tests (esquemas/).
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QByteArray>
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
