// The run with stored attachments (format key "DocumentosAdjuntos=Auto"): every document of
// Temporal prints in a run of its own, restricted to it on all its index fields, followed by
// the files stored with it in BLOBTAB under the table and key that "ConexionDocumentosAdjuntos"
// ("TABLA>Campo1;Campo2") names. On a printer each file goes to the printer the document used,
// and the next documents follow there without dialog; to a "PDF:" target the document's pages
// and its stored PDFs are joined into the target in that order.
//
// The connection's field names must be fields of Temporal and its table a plain name: they
// reach the query only as quoted values. A connection that is not so prints the documents
// without attachments.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/GenelimpPdf.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// A document of the run: its index values, the values of its connection fields (its order)
// and its key in BLOBTAB.
struct DocumentoConAdjuntos
{
    QList<TVarRec> indice;
    QList<Variant> orden;
    QString clave;
};

// The order of SQL's ORDER BY: nulls first, numbers by value, anything else by its text.
bool Precede(const QList<Variant> &a, const QList<Variant> &b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const Variant &x = a.at(i);
        const Variant &y = b.at(i);
        if (x.isNullOrEmpty() || y.isNullOrEmpty()) {
            if (x.isNullOrEmpty() != y.isNullOrEmpty()) return x.isNullOrEmpty();
            continue;
        }
        if (x.isNumeric() && y.isNumeric()) {
            if (x.toDouble() != y.toDouble()) return x.toDouble() < y.toDouble();
            continue;
        }
        const int c = QString::compare(x.toString(), y.toString());
        if (c != 0) return c < 0;
    }
    return false;
}

// The table and the fields of the connection, or false when it is not a plain table name
// followed by fields of Temporal.
bool LeerConexion(const QString &valor, TKRMTable *temporal, QString &tabla, QList<const TField *> &campos)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const qsizetype p = valor.indexOf(u'>');
    if (p < 0) return false;
    tabla = valor.left(p).trimmed();
    if (!identificador.match(tabla).hasMatch()) return false;
    campos.clear();
    for (const QString &nombre : valor.mid(p + 1).split(u';', Qt::SkipEmptyParts)) {
        const TField *campo = temporal->FindField(nombre.trimmed());
        if (!campo) return false;
        campos << campo;
    }
    return !campos.isEmpty();
}

// The identifiers of the objects stored under a record, in their order.
QStringList ObjetosGuardados(const QString &tabla, const QString &clave)
{
    TKRMQuery consulta;
    consulta.SetDatabaseName(QString());  // the company
    consulta.SetSQLText(QStringLiteral("SELECT IdObjeto FROM BLOBTAB   WHERE NombreTabla = ")
                        + Entrecomillar(TModuloDatos::NombreTablaOriginal(tabla)) + QStringLiteral("    AND ClaveTabla = ")
                        + Entrecomillar(clave) + QStringLiteral("  ORDER BY IdObjeto"));
    QStringList ids;
    if (!TModuloDatos::EjecutarQuery(&consulta, QStringLiteral("Open"))) return ids;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) ids << consulta.FieldByName(QStringLiteral("IdObjeto"))->AsString();
    return ids;
}

} // namespace

void TfGENELIMP::ImprimirDocumentosConAdjuntos()
{
    const bool pdf = EsSalidaPDF();
    if (!ModuloDatos || !Temporal->Active()) return;
    // Reopening the table renews its fields: the whole table before they are looked up.
    Temporal->CancelRange();
    // D.1
    const QStringList indice =
        ModuloDatos->NombreCamposIndice(Temporal, QString()).split(u';', Qt::SkipEmptyParts);
    QList<const TField *> camposIndice;
    for (const QString &nombre : indice)
        if (const TField *campo = Temporal->FindField(nombre)) camposIndice << campo;
    // D.2
    QString tabla;
    QList<const TField *> camposConexion;
    const bool conexion = LeerConexion(
        genelimp::ValorNombre(genelimp::Lineas(TextoFormato()), QStringLiteral("ConexionDocumentosAdjuntos")), Temporal,
        tabla, camposConexion);
    // D.3: the documents in the order of their connection values.
    std::vector<DocumentoConAdjuntos> documentos;
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        DocumentoConAdjuntos d;
        for (const TField *campo : camposIndice) d.indice << TVarRec(campo->AsVariant());
        QStringList clave;
        for (const TField *campo : camposConexion) {
            d.orden << campo->AsVariant();
            clave << campo->AsString();
        }
        d.clave = clave.join(u'|');
        documentos.push_back(std::move(d));
    }
    std::stable_sort(documentos.begin(), documentos.end(),
                     [](const DocumentoConAdjuntos &a, const DocumentoConAdjuntos &b) { return Precede(a.orden, b.orden); });
    // D.4
    ListaArchivosPDF.clear();
    try {
        int r = 0;
        for (const DocumentoConAdjuntos &d : documentos) {
            if (ListadoCancelado) break;
            ++r;
            PosicionContadorImpresosPorHoja = 1;
            if (!d.indice.isEmpty()) Temporal->SetRange(d.indice, d.indice);
            if (pdf) {
                Dispositivo = QStringLiteral("Pantalla");
                PdfWriter()->Clear();
            } else {
                Dispositivo = QStringLiteral("Impresora");
            }
            ProcesarImpreso();
            if (pdf) {
                ImpresoraParaDocumentosAdjuntos = ImpresoraIncondicional;
                GuardarPaginasPDF(QString::number(r));
                LiberarPaginas();
                ListaClavesTemporal.clear();
            }
            if (ImpresoraParaDocumentosAdjuntos == QLatin1String("Ninguna")) continue;
            if (conexion) AgregarAdjuntos(tabla, d.clave, pdf);
            SinDialogosImpresion = true;
            ImpresoraIncondicional = ImpresoraParaDocumentosAdjuntos;
            // Without index fields the one pass printed every document.
            if (d.indice.isEmpty()) break;
        }
    } catch (...) {
        Temporal->CancelRange();
        for (const QString &archivo : std::as_const(ListaArchivosPDF)) QFile::remove(archivo);
        ListaArchivosPDF.clear();
        throw;
    }
    Temporal->CancelRange();
    // D.5
    if (pdf) UnirArchivosPDF();
}

void TfGENELIMP::AgregarAdjuntos(const QString &Tabla, const QString &Clave, bool Pdf)
{
    int i = 0;
    for (const QString &id : ObjetosGuardados(Tabla, Clave)) {
        const int posicion = i++;
        const QString tipo = ModuloDatos->GetTipoObjetoEnBLOBTAB(Tabla, Clave, id);
        if (Pdf && tipo != QLatin1String("PDF") && tipo != QLatin1String("DOC")) continue;
        const QString archivo = CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTempObj") + QString::number(posicion),
                                                     tipo == QLatin1String("PDF") ? QStringLiteral(".pdf")
                                                                                  : QStringLiteral(".tmp"));
        bool guardado = false;
        try {
            guardado = !ModuloDatos->GetArchivoEnBLOBTAB(Tabla, Clave, id, archivo).isEmpty();
        } catch (...) {
            QFile::remove(archivo);
            throw;
        }
        if (!guardado) {
            QFile::remove(archivo);
            continue;
        }
        if (!Pdf) {
            // The file prints on the document's printer and then goes.
            try {
                if (fGENEINIC) fGENEINIC->ImprimirDocumentoExt(archivo, ImpresoraParaDocumentosAdjuntos, tipo);
            } catch (...) {
                QFile::remove(archivo);
                throw;
            }
            QFile::remove(archivo);
        } else if (tipo == QLatin1String("PDF")) {
            ListaArchivosPDF << archivo;
        } else {
            const QString convertido = CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTempAdj") + QString::number(posicion),
                                                            QStringLiteral(".pdf"));
            TbcVIVOVIRaruvuz com;
            QString error;
            const bool hecho = com.MSWordAPDF(archivo, convertido, error);
            QFile::remove(archivo);
            if (hecho && error.isEmpty()) {
                ListaArchivosPDF << convertido;
            } else {
                QFile::remove(convertido);
                MensajeSegunSilencio(QStringLiteral("Se ha producido un error al generar el archivo PDF. Motivo: ") + error);
            }
        }
    }
}
