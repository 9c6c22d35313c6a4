#pragma once
// An XML document read once, and the record texts of its element paths: the occurrences of
// the path's first element, wherever they stand, flattened into lines "path attributes", and
// the lines whose path holds the asked path element by element (a text that spells a path is
// a value, never a match). A reader that asks many paths of one document parses and lists it
// once: the listing of each first element and the records of each path are kept.
//
// XML from outside is parsed with libxml2 without entity substitution, without loading any
// DTD or external entity and without network access, and only up to a size limit. Entity
// references other than the predefined ones and character references stay unexpanded: they
// add nothing to the listing. A text or file that cannot be read raises EXMLDocError.
#include <QString>

#include <memory>

class TLectorAtributosXML
{
public:
    // The file, or the text when no file is named.
    TLectorAtributosXML(const QString &NombreArchivoXML, const QString &TextoXML);
    ~TLectorAtributosXML();
    TLectorAtributosXML(const TLectorAtributosXML &) = delete;
    TLectorAtributosXML &operator=(const TLectorAtributosXML &) = delete;

    // The record text of the element path: records separated by CR LF, each field ended by the
    // field separator, "subpath:" before the attributes of a field below the path.
    QString Registros(const QString &Etiqueta) const;
    // One attribute's value (names compared without regard to case): without MatchCampo, of
    // the first field of the first record; else of the field MatchCampo of the record chosen
    // by its number (from 1) or by the "|"-separated conditions MatchAtributo it holds.
    QString Valor(const QString &Etiqueta, const QString &Atributo, const QString &MatchCampo = QString(),
                  const QString &MatchAtributo = QString(), int MatchRegistro = 0) const;

    // The separators, characters the document does not hold.
    QString SeparadorAtributo() const;
    QString SeparadorCampo() const;
    QString SeparadorCRLF() const;

private:
    struct TDatos;
    std::unique_ptr<TDatos> d;
};
