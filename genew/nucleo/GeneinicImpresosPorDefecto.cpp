// The print formats shipped with the program: one resource file per format, inserted into the
// company's IMPRESO when its document type has no format yet, so that a fresh company prints at
// once; a type may ship more than one format (the receipt labels and the receipt-inspection
// labels). Users change the rows afterwards; they are never overwritten.
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"

#include "genew/nucleo/Geneinic.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>

#include <utility>
#include "platform/rtl/Crlf.h"

static void IniciarImpresosPorDefecto()
{
    Q_INIT_RESOURCE(ImpresosPorDefecto);
}

namespace {


// A shipped format: its row's columns from the lines before the first section, and the format
// text from that section on (CR LF line ends).
struct ImpresoPorDefecto
{
    QString codigo, descripcion, tipoDocumento, modo, formato, tablaControlImpresion, instrucciones;
};

ImpresoPorDefecto LeerImpresoPorDefecto(const QString &Archivo)
{
    ImpresoPorDefecto impreso;
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) return impreso;
    const QStringList lineas = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n');
    qsizetype i = 0;
    for (; i < lineas.size() && !lineas[i].startsWith(u'['); ++i) {
        const QString nombre = lineas[i].section(u'=', 0, 0).trimmed();
        const QString valor = lineas[i].section(u'=', 1).trimmed();
        if (nombre == QLatin1String("Codigo")) impreso.codigo = valor;
        else if (nombre == QLatin1String("Descripcion")) impreso.descripcion = valor;
        else if (nombre == QLatin1String("TipoDocumento")) impreso.tipoDocumento = valor;
        else if (nombre == QLatin1String("Modo")) impreso.modo = valor;
        else if (nombre == QLatin1String("Formato")) impreso.formato = valor;
        else if (nombre == QLatin1String("TablaControlImpresion")) impreso.tablaControlImpresion = valor;
    }
    QStringList cuerpo = lineas.mid(i);
    while (!cuerpo.isEmpty() && cuerpo.last().isEmpty()) cuerpo.removeLast();
    impreso.instrucciones = cuerpo.join(kCRLF);
    return impreso;
}

// A code not taken yet: the shipped one, or it followed by 1 … 99.
QString CodigoLibre(TKRMTable &Impreso, const QString &Codigo)
{
    for (int n = 0; n < 100; ++n) {
        const QString candidato = n == 0 ? Codigo : Codigo.left(18) + QString::number(n);
        if (!Impreso.Locate(QStringLiteral("Codigo"), Variant(candidato))) return candidato;
    }
    return QString();
}

} // namespace

void CrearImpresosPorDefecto(TfGENEINIC &Nucleo)
{
    IniciarImpresosPorDefecto();
    const QStringList archivos = QDir(QStringLiteral(":/impresos")).entryList(QDir::Files, QDir::Name);
    if (archivos.isEmpty()) return;
    TKRMTable impresos;
    impresos.SetTableName(QStringLiteral("IMPRESO"));
    if (!Nucleo.AperturaTablaOK(&impresos)) return;
    // The types the company has formats of before this run: their shipped formats are left out,
    // all of them, while every shipped format of a type without any goes in.
    QList<ImpresoPorDefecto> enviados;
    QSet<QString> tiposConFormato;
    for (const QString &archivo : archivos) {
        const ImpresoPorDefecto impreso = LeerImpresoPorDefecto(QStringLiteral(":/impresos/") + archivo);
        if (impreso.tipoDocumento.isEmpty() || impreso.codigo.isEmpty()) continue;
        try {
            if (impresos.Locate(QStringLiteral("TipoDocumento"), Variant(impreso.tipoDocumento)))
                tiposConFormato.insert(impreso.tipoDocumento);
        } catch (const std::exception &e) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible crear el formato del Impreso ") + impreso.tipoDocumento
                                 + QStringLiteral("! Motivo: ") + QString::fromUtf8(e.what()));
            tiposConFormato.insert(impreso.tipoDocumento);
        }
        enviados << impreso;
    }
    for (const ImpresoPorDefecto &impreso : std::as_const(enviados)) {
        if (tiposConFormato.contains(impreso.tipoDocumento)) continue;
        try {
            const QString codigo = CodigoLibre(impresos, impreso.codigo);
            if (codigo.isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("¡No ha sido posible crear el formato del Impreso ") + impreso.tipoDocumento
                                     + QStringLiteral("!"));
                continue;
            }
            impresos.Append();
            const struct
            {
                const char *columna;
                const QString &valor;
            } columnas[] = {{"Codigo", codigo},
                            {"Descripcion", impreso.descripcion},
                            {"TipoDocumento", impreso.tipoDocumento},
                            {"Modo", impreso.modo},
                            {"Formato", impreso.formato},
                            {"Instrucciones", impreso.instrucciones}};
            for (const auto &c : columnas) impresos.FieldByName(QString::fromLatin1(c.columna))->SetAsString(c.valor);
            // The table whose documents the print control follows, when the file names one.
            if (!impreso.tablaControlImpresion.isEmpty())
                impresos.FieldByName(QStringLiteral("TablaControlImpresion"))->SetAsString(impreso.tablaControlImpresion);
            impresos.Post();
        } catch (const std::exception &e) {
            if (impresos.State() == TDataSetState::dsInsert) impresos.Cancel();
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible crear el formato del Impreso ") + impreso.tipoDocumento
                                 + QStringLiteral("! Motivo: ") + QString::fromUtf8(e.what()));
        }
    }
}
