#pragma once
// The listings of requests, offers and the comparison on an active company: the request and
// offer tables with their masters, the warehouse data module, print jobs written as PDF files
// (the print dialog accepted), dialogs recorded in `dialogos`, and helpers that run a dialog
// printed (the job's text read back with pdftotext) or previewed (the preview window handed to
// a callback and closed).
#include "tests/genew/GenelimpPrueba.h"

#include "genew/dialogos/Geneprev.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/ListadoRangos.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

// While it lives, the mask of amounts is that of a base currency without decimals.
class MascaraImportesSinDecimales
{
public:
    MascaraImportesSinDecimales() : m_anterior(PlantillasNumericas[3]) { PlantillasNumericas[3] = QStringLiteral("#,##0"); }
    ~MascaraImportesSinDecimales() { PlantillasNumericas[3] = m_anterior; }

private:
    QString m_anterior;
};

class Listados : public MotorImpresion
{
protected:
    QString nombreEmpresaAnterior;

    void SetUp() override
    {
        MotorImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"SOLICTD", "LSOLICTD", "OFERTAP", "LOFERTAP", "LPEDIDOC", "PEDIDOC"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString())) << tabla;
        for (const char *tabla : {"PROVEEDR", "ARTICULO", "MONEDA", "PARAGENE"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        dialogo = [](TPrintDialog &) { return true; };
        anio = QString::number(YearOf(Date()));
        corto = QString::number(YearOf(Date()) % 100);
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (56, 'Aceros O''Neil')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (57, 'Tornillería Sur')"));
        Parametro(QStringLiteral("ListarRestricciones"), QStringLiteral("NO"));
        // The name the menu reads from the active company's record.
        nombreEmpresaAnterior = NombreEmpresaActual;
        NombreEmpresaActual = QStringLiteral("Empresa 1");
        dialogos.clear();
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TListadoRangos *>(w) || qobject_cast<TfGENEPREV *>(w)) delete w;
        DesactivarFechaHoraEnListados.clear();
        NombreEmpresaActual = nombreEmpresaAnterior;
        MotorImpresion::TearDown();
    }

    // A general parameter of the company, read again by the core data module.
    void Parametro(const QString &campo, const QString &valor)
    {
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ") + campo + QStringLiteral(" = ") + Entrecomillar(valor));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // A date of this year as the database stores it ("mm-dd" given).
    QString EsteAnio(const QString &mesDia) const { return anio + u'-' + mesDia; }

    // Runs the dialog printing (no preview); the text of each page of the job, empty when the
    // run printed no page.
    QStringList Imprimir(TListadoRangos &f)
    {
        const size_t antes = trabajos.size();
        f.VisualizacionPrevia->setChecked(false);
        f.pbListarClick(f.pbListar);
        if (trabajos.size() == antes) return {};
        return PaginasPdf(int(antes));
    }

    // The pages of a print job as pdftotext reads them, columns kept in their places.
    QStringList PaginasPdf(int n)
    {
        trabajos.at(size_t(n)).reset();
        const QString archivo = dir.filePath(QStringLiteral("trabajo%1.pdf").arg(n));
        if (!QFile::exists(archivo)) return {};
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
        p.waitForFinished();
        QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
        return paginas;
    }

    // Runs the dialog with preview: `durante` gets the preview window while the run waits for
    // it, then the window is closed. The texts of each previewed page (one text per element,
    // joined by "\n"); empty when no window opened.
    QStringList Previsualizar(TListadoRangos &f, const std::function<void(TfGENEPREV &)> &durante = {})
    {
        QStringList paginas;
        bool abierta = false;
        f.VisualizacionPrevia->setChecked(true);
        // Looked for at every turn of the event loop until the run's preview window shows.
        QTimer reloj;
        reloj.setInterval(0);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (abierta) return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *v = qobject_cast<TfGENEPREV *>(w);
                if (!v || !v->QuickRep()) continue;
                abierta = true;
                reloj.stop();
                TQRPrinter *p = v->QuickRep()->QRPrinter();
                for (int i = 1; i <= p->PageCount(); ++i) {
                    QStringList textos;
                    for (const TQRTextoPagina &t : p->Textos(i)) textos << t.Texto;
                    paginas << textos.join(u'\n');
                }
                if (durante) durante(*v);
                v->close();
                return;
            }
        });
        reloj.start();
        f.pbListarClick(f.pbListar);
        reloj.stop();
        return abierta ? paginas : QStringList();
    }

    // A request; an empty deadline is left NULL.
    void Solicitud(int numero, const QString &fecha, int proveedor, const QString &referencia,
                   const QString &fechaLimite = QString(), const QString &descripcionReferencia = QStringLiteral("Obra"))
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, NuestraReferencia, "
                                "DescripcionReferencia, FechaLimite, EstadoGlobal) VALUES (%1, %2, %3, %4, %5, %6, %7, 'Pendiente')")
                     .arg(numero)
                     .arg(Entrecomillar(fecha))
                     .arg(proveedor)
                     .arg(Entrecomillar(QStringLiteral("Copia %1").arg(proveedor)), Entrecomillar(referencia),
                          Entrecomillar(descripcionReferencia),
                          fechaLimite.isEmpty() ? QStringLiteral("NULL") : Entrecomillar(fechaLimite)));
    }
    // A request line with the request's date, supplier and reference; an empty delivery date is
    // left NULL.
    void LineaSolicitud(int numero, int linea, const QString &articulo, double cantidad, const QString &fechaEntrega = QString(),
                        const QString &estado = QStringLiteral("Pendiente"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, "
                                "UnidadMedida, FechaEntrega, FechaSolicitud, Estado, CodigoProveedor, NuestraReferencia) "
                                "SELECT %1, %2, %3, %4, %5, 'UD', %6, Fecha, %7, CodigoProveedor, NuestraReferencia "
                                "FROM SOLICTD WHERE NumeroSolicitud = %1")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo), Entrecomillar(QStringLiteral("Pieza ") + articulo))
                     .arg(cantidad)
                     .arg(fechaEntrega.isEmpty() ? QStringLiteral("NULL") : Entrecomillar(fechaEntrega), Entrecomillar(estado)));
    }
    // An offer; an empty validity is left NULL.
    void Oferta(int numero, const QString &fecha, int proveedor, double cambio, const QString &fechaValidez = QString(),
                const QString &referencia = QStringLiteral("OBRA-1"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, FechaValidez, CodigoProveedor, Nombre, CodigoMoneda, "
                                "Cambio, EstadoGlobal, NuestraReferencia, SuOferta) VALUES (%1, %2, %3, %4, 'Copia', 2, %5, "
                                "'Ofertada', %6, 'SU-%1')")
                     .arg(numero)
                     .arg(Entrecomillar(fecha), fechaValidez.isEmpty() ? QStringLiteral("NULL") : Entrecomillar(fechaValidez))
                     .arg(proveedor)
                     .arg(cambio)
                     .arg(Entrecomillar(referencia)));
    }
    // An offer line with the offer's date, validity, supplier and reference, answering the
    // request line given (0: none).
    void LineaOferta(int numero, int linea, const QString &articulo, double cantidad, double precio, double importe,
                     const QString &estado = QStringLiteral("Ofertada"), int solicitud = 0, int lineaSolicitud = 0,
                     const QString &fechaEntrega = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, UnidadMedida, "
                                "Precio, Dto1, Importe, PorcentajeIVA, FechaEntrega, FechaOferta, FechaValidez, CodigoProveedor, "
                                "NumeroSolicitud, LineaSolicitud, Estado, NuestraReferencia) "
                                "SELECT %1, %2, %3, %4, %5, 'UD', %6, 5, %7, 21, %8, Fecha, FechaValidez, CodigoProveedor, "
                                "%9, %10, %11, NuestraReferencia FROM OFERTAP WHERE NumeroOferta = %1")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo), Entrecomillar(QStringLiteral("Pieza ") + articulo))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(importe)
                     .arg(fechaEntrega.isEmpty() ? QStringLiteral("NULL") : Entrecomillar(fechaEntrega))
                     .arg(solicitud)
                     .arg(lineaSolicitud)
                     .arg(Entrecomillar(estado)));
    }

    // Whether a dialog showed a message with this text.
    bool Mostrado(const QString &texto) const
    {
        for (const QString &d : dialogos)
            if (d.section(u'|', 1) == texto) return true;
        return false;
    }

    QString anio, corto;
};
