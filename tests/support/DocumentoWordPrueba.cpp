/*
 * Writes small Word documents as zip packages with libzip and reads such packages back.
 * CrearDocxPrueba packs the fixed XML texts below, while CrearDocxCuerpo wraps a body given by the
 * caller; both hand their named parts to EscribirPaquete. PartesPaquete goes the other way and
 * returns the parts by name. Writing reports failure by exception, reading by leaving parts out of
 * the map.
 */
#include "tests/support/DocumentoWordPrueba.h"

#include <QFile>

#include <zip.h>

#include <cstring>
#include <utility>
#include <vector>
#include <stdexcept>

namespace {

// CrearDocxCuerpo cuts the header1.xml line out of this text by exact match, so an edit to that
// line has to be made there as well.
const char kTipos[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
    R"(</Types>)";

const char kRelaciones[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// The id rId1 is what the headerReference at the end of kDocumento names; the two must agree for
// the header to be found.
const char kRelacionesDocumento[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
    R"(</Relationships>)";

// Holds the same kind of mark in several shapes: «Cliente» cut into "«Cli", "en" and "te»" over
// three runs, two merge fields, a bookmark, and two marks in table cells. The text is UTF-8, as
// its XML declaration says.
const char kDocumento[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
    // A placeholder split across three runs, as Word leaves it after a spelling check.
    R"(<w:p><w:r><w:t xml:space="preserve">Oferta para «Cli</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>en</w:t></w:r>)"
    R"(<w:r><w:t xml:space="preserve">te» y nadie más</w:t></w:r></w:p>)"
    // A merge field built of field characters.
    R"(<w:p><w:r><w:t xml:space="preserve">Importe: </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
    R"(<w:r><w:instrText xml:space="preserve"> MERGEFIELD  Importe  \* MERGEFORMAT </w:instrText></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>«Importe»</w:t></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
    // A simple merge field and a bookmark.
    R"(<w:p><w:r><w:t xml:space="preserve">Fecha: </w:t></w:r><w:fldSimple w:instr=" MERGEFIELD Fecha "><w:r><w:t>«Fecha»</w:t></w:r></w:fldSimple>)"
    R"(<w:r><w:t xml:space="preserve"> Ref. </w:t></w:r><w:bookmarkStart w:id="7" w:name="Referencia"/><w:r><w:t>REF-000</w:t></w:r>)"
    R"(<w:bookmarkEnd w:id="7"/></w:p>)"
    R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>«Articulo»</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:p><w:r><w:t>«Desconocido»</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:r><w:t>Fin</w:t></w:r></w:p>)"
    R"(<w:sectPr><w:headerReference w:type="default" r:id="rId1"/></w:sectPr>)"
    R"(</w:body></w:document>)";

const char kCabecera[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:p><w:r><w:t>Cabecera «Pie»</w:t></w:r></w:p></w:hdr>)";

// Replaces Archivo with a package holding Partes in the given order. Throws std::runtime_error
// when the archive cannot be opened, filled or closed.
void EscribirPaquete(const QString &Archivo, const std::vector<std::pair<const char *, QByteArray>> &Partes)
{
    QFile::remove(Archivo);
    int codigo = 0;
    zip *z = zip_open(QFile::encodeName(Archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) throw std::runtime_error("cannot create the test document");
    for (const auto &[nombre, texto] : Partes) {
        // The final 0 leaves the buffer with the caller: libzip keeps the pointer and reads the
        // bytes in zip_close, so Partes must stay alive and unchanged until then.
        zip_source_t *fuente = zip_source_buffer(z, texto.constData(), zip_uint64_t(texto.size()), 0);
        if (!fuente || zip_file_add(z, nombre, fuente, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(z);
            throw std::runtime_error("cannot write the test document");
        }
    }
    // The file is really written here. A failed zip_close leaves the archive open, hence the
    // zip_discard that releases it.
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("cannot write the test document");
    }
}

} // namespace

void CrearDocxPrueba(const QString &Archivo)
{
    // The temporary list lives until the call returns, so its buffers are still there when the
    // archive is closed.
    EscribirPaquete(Archivo, {
                                 {"[Content_Types].xml", kTipos},
                                 {"_rels/.rels", kRelaciones},
                                 {"word/_rels/document.xml.rels", kRelacionesDocumento},
                                 {"word/document.xml", kDocumento},
                                 {"word/header1.xml", kCabecera},
                             });
}

// Cuerpo goes in unchanged between the body tags, so it must be well-formed XML in UTF-8. The w
// prefix is the one namespace declared; a body using r: would not parse.
void CrearDocxCuerpo(const QString &Archivo, const QByteArray &Cuerpo)
{
    const QByteArray documento =
        QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)")
        + Cuerpo + QByteArray("</w:body></w:document>");
    QByteArray tipos(kTipos);
    // This package has no header part, so its content type goes too. The text must equal the one
    // in kTipos byte for byte, or nothing is removed and the package declares a part it lacks.
    tipos.replace(QByteArray(R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"),
                  QByteArray());
    EscribirPaquete(Archivo, {{"[Content_Types].xml", tipos}, {"_rels/.rels", kRelaciones}, {"word/document.xml", documento}});
}

// An archive that cannot be opened gives an empty map, and a part that cannot be read whole is
// missing from it, so callers should check for the key.
QMap<QString, QByteArray> PartesPaquete(const QString &Archivo)
{
    QMap<QString, QByteArray> partes;
    int codigo = 0;
    zip *z = zip_open(QFile::encodeName(Archivo).constData(), ZIP_RDONLY, &codigo);
    if (!z) return partes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t estado;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &estado) != 0) continue;
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) continue;
        // estado.size is the uncompressed size, so one read can take the whole part.
        QByteArray datos(qsizetype(estado.size), '\0');
        const zip_int64_t leidos = zip_fread(f, datos.data(), estado.size);
        zip_fclose(f);
        // An error (-1) or a short read drops the part; an empty part, 0 bytes read of 0, is kept
        // with empty contents. The name belongs to the archive and is copied before it closes.
        if (leidos == zip_int64_t(estado.size)) partes.insert(QString::fromUtf8(estado.name), datos);
    }
    // Nothing was changed, so the archive is released without writing.
    zip_discard(z);
    return partes;
}
