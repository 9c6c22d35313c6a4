#pragma once
// The signature of a TicketBAI document, the invoice's and its cancellation's alike: the
// unsigned file signed with the company's certificate naming the signature policy of the
// "TBAI" settings, the signed copy read and validated against the document's schema.
#include <QString>
#include <QStringList>

class TMDTicketBAI;

// Signs SinFirmar with the certificate of the thumbprint and validates the signed copy against
// Esquema (its folder the base of its imports): empty on success, with the signed text in
// Documento and the signed file's path in Firmado; otherwise the message beginning "Error:",
// and a signed copy that fails the schema kept as CopiaRevision for inspection.
QString FirmarYValidarTicketBAI(TMDTicketBAI &Modulo, const QString &Huella, const QString &SinFirmar, const QString &Esquema,
                                const QString &CopiaRevision, QString &Documento, QString &Firmado);

// The text of the document's first SignatureValue element, with or without a namespace
// prefix, its line breaks removed; empty for an unsigned document.
QString ValorDeFirmaTicketBAI(const QString &Documento);

// Writes the document's text as UTF-8 without a byte-order mark; false when it cannot.
bool EscribirTicketBAISinFirmar(const QString &Ruta, const QString &Texto);

// Removes the files when it goes out of scope.
struct TBorrarArchivosAlSalir
{
    QStringList Rutas;
    ~TBorrarArchivosAlSalir();
};
