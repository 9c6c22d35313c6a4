// TfFACTALBA: the quality certificates of the current line or of the whole note: the
// traceability of each delivered article and lot (the orders that made the lot and the
// receipt lines of their components' lots, or the receipt of the lot itself), handed to the
// certificates listing as its presets.
#include "sales/Factalba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/CALILCER.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"

#include <QSet>

namespace {

QStringList Filas(const QString &Sentencia)
{
    QStringList filas;
    for (auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio")); q && !q->Eof(); q->Next()) {
        QStringList valores;
        for (const TField *f : q->Fields()) valores << f->AsString();
        filas << valores.join(u'|');
    }
    return filas;
}

} // namespace

QString TfFACTALBA::TrazabilidadCertificadoCalidad(const QString &Articulo, const QString &Lote)
{
    if (Articulo.isEmpty() || Lote.isEmpty()) return QString();
    if (MDAlmacen) {
        const Variant e = MDAlmacen->MirarEspecificacionCliente(Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), Articulo,
                                                                QStringLiteral("EmitirCertificadoCalidad"));
        const Variant valor = e.isArray() && e.count() > 0 ? e[0] : Variant();
        // No specification, or one that leaves the field empty, goes on.
        const QString emitir = valor.isNullOrEmpty() ? QString() : valor.toString().trimmed();
        if (!emitir.isEmpty() && emitir != QLatin1String("SI")) return QString();
    }
    const Variant modo = produccion::PrimerDato(QStringLiteral("SELECT ModoBusquedaCertificados FROM PARACALI"), QStringLiteral("Open,Silencio"));
    const bool todosLosLotes = !modo.isNullOrEmpty() && modo.toString().trimmed() == QLatin1String("Ultima Inspeccion");
    QStringList referencias;
    const QStringList movimientos =
        Filas(QStringLiteral("SELECT TipoMovimiento, NumeroDocumento, LineaDocumento FROM MOVIMTO WHERE CodigoArticulo = ") + Entrecomillar(Articulo)
              + (todosLosLotes ? QString() : QStringLiteral(" AND NumeroLote = ") + Entrecomillar(Lote))
              + QStringLiteral(" AND TipoMovimiento IN ('EOF', 'EC') ORDER BY NumeroLote, Numero"));
    for (const QString &m : movimientos) {
        const QStringList p = m.split(u'|');
        const QString tipo = p.value(0), documento = p.value(1), linea = p.value(2);
        if (tipo == QLatin1String("EOF")) {
            referencias << QStringLiteral("OF:%1/0,OF:%1/9999").arg(documento);
            for (const QString &componente : Filas(QStringLiteral("SELECT DISTINCT CodigoComponente FROM CORDEN   WHERE NumeroOrden = ")
                                                   + documento + QStringLiteral("    AND Tipo = 'Pieza'"))) {
                QStringList lotes;
                for (const QString &l : Filas(QStringLiteral("SELECT DISTINCT NumeroLote FROM MOVIMTO   WHERE TipoMovimiento = 'SOF'    AND "
                                                             "NumeroDocumento = ")
                                              + documento + QStringLiteral("    AND CodigoArticulo = ") + Entrecomillar(componente)))
                    lotes << Entrecomillar(l);
                if (lotes.isEmpty()) continue;
                for (const QString &r : Filas(QStringLiteral("SELECT DISTINCT NumeroRegistro, Linea FROM LENTRADA   WHERE CodigoArticulo = ")
                                              + Entrecomillar(componente) + QStringLiteral("    AND NumeroLote IN (") + lotes.join(u',')
                                              + u')'))
                    referencias << QString(r).replace(u'|', u'/');
            }
        } else {
            referencias << documento + u'/' + linea << documento;
        }
    }
    referencias.sort();
    referencias.removeDuplicates();
    return referencias.join(kCRLF);
}

void TfFACTALBA::pbImprimir5_CertificadosCalidadClick(QObject *)
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    const QString nota = Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->AsString();
    QString referencias, documentos, lotes = QStringLiteral("Todos");
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea emitir todos los Certificados de Calidad del albarán actual?"), QStringLiteral("NO"),
                              respuesta);
    const auto texto = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c))->AsString(); };
    const QString lineasNota = QStringLiteral("SELECT Linea, CodigoArticulo, NumeroLote FROM LALBARAN WHERE NumeroAlbaran = ")
        + QString::number(nota.toInt()) + QStringLiteral(" ORDER BY Linea");
    if (respuesta != QLatin1String("SI")) {
        if (TModuloDatos::EsTablaVacia(Table2)) return;
        referencias = nota + u'/' + texto("Linea");
        documentos = TrazabilidadCertificadoCalidad(texto("CodigoArticulo"), texto("NumeroLote"));
    } else {
        QStringList pares;
        for (const QString &l : Filas(lineasNota)) {
            const QStringList p = l.split(u'|');
            pares << p.value(1).leftJustified(20, u' ', true) + u';' + p.value(2).leftJustified(20, u' ', true);
            referencias += nota + u'/' + p.value(0) + u',';
        }
        pares.sort();
        pares.removeDuplicates();
        QStringList trazas;
        for (const QString &par : pares) {
            const QString t = TrazabilidadCertificadoCalidad(par.section(u';', 0, 0).trimmed(), par.section(u';', 1).trimmed());
            if (!t.isEmpty()) trazas << t;
        }
        documentos = trazas.join(kCRLF);
    }
    if (documentos.isEmpty()) {
        documentos = QStringLiteral("Todos");
        QStringList listaLotes;
        referencias.clear();
        for (const QString &l : Filas(lineasNota)) {
            const QStringList p = l.split(u'|');
            if (p.value(2).isEmpty()) continue;
            referencias += nota + u'/' + p.value(0) + u',';
            listaLotes << p.value(2);
        }
        listaLotes.sort();
        listaLotes.removeDuplicates();
        if (!listaLotes.isEmpty()) lotes = listaLotes.join(kCRLF);
    }
    CertificadosLineasAlbaran = referencias;
    CertificadosNumerosDocumento = documentos;
    CertificadosNumerosLote = lotes;
    if (!ModuloDatos || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfCALILCER::TituloPrograma())) return;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILCER"), QStringLiteral("fCALILCER"), QStringLiteral("Create"));
}
