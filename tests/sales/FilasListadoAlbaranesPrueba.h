#pragma once
// The delivery-note listing's print rows on the sales fixture: the masters a note names,
// customers 1 "Hierros Sur" and 2 "Talleres Norte", helpers that write notes, their lines,
// articles and orders, and a run that builds the engine's tables the way the listing does for
// the notes given and reads them back row by row (a null column reads empty).
#include "VentasPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "sales/Factlalb.h"

#include <QMap>
#include <QPointer>

#include <memory>

class FilasListadoAlbaranes : public Ventas
{
protected:
    using TFila = QMap<QString, QString>;
    using TFilas = QList<TFila>;

    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                     QStringLiteral("DOCUTRON"), QStringLiteral("IMPRESO"), QStringLiteral("UDADCOM"), QStringLiteral("COMPONEN"),
                     QStringLiteral("CENTRAL"), QStringLiteral("LCENTRAL"), QStringLiteral("LDECA"), QStringLiteral("RESPDOC")});
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, 'SI')"));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Hierros Sur')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (2, 'Talleres Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre) VALUES (4, 'Luis O''Neill')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (1, 'Contado')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales) VALUES (1, 'Euro', 'EUR', 2)"));
        ListadoAlbaranesFormatoAduana = false;
        dialogos.clear();
    }

    void TearDown() override
    {
        if (forma) forma->Motor = nullptr;
        delete forma.data();
        motor.reset();
        ListadoAlbaranesFormatoAduana = false;
        Ventas::TearDown();
    }

    void ParametroGeneral(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = %2").arg(columna, Entrecomillar(valor)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    void ParametroFacturacion(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET %1 = %2").arg(columna, Entrecomillar(valor)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // A note of 2026 in currency 1 at rate 1, with the given columns ("Columna=valor" SQL
    // literals) set on top.
    void Albaran(int numero, int cliente, const QStringList &columnas = {})
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, CodigoAgente, "
                                "CodigoFPago) VALUES (%1, '2026-03-01', %2, 'Cliente %2', 1, 1, 4, 1)")
                     .arg(numero)
                     .arg(cliente));
        for (const QString &c : columnas) Ejecutar(QStringLiteral("UPDATE ALBARAN SET %1 WHERE NumeroAlbaran = %2").arg(c).arg(numero));
    }
    struct TLinea
    {
        int albaran, linea;
        QString articulo, descripcion;
        double cantidad, precio;
        QString lote = QString();
        int registro = 0;
        double iva = 21;
        QString ampliada = QString();
    };
    void Linea(const TLinea &l)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroLote, NumeroRegistro, Version, DescripcionAmpliada, PorcentajeIVA, PorcentajeRgo) VALUES "
                                "(%1, %2, %3, %4, %5, %6, %7, %8, %9, '', %10, %11, 0)")
                     .arg(l.albaran)
                     .arg(l.linea)
                     .arg(Entrecomillar(l.articulo), Entrecomillar(l.descripcion))
                     .arg(l.cantidad)
                     .arg(l.precio, 0, 'g', 12)
                     .arg(l.cantidad * l.precio, 0, 'g', 12)
                     .arg(Entrecomillar(l.lote))
                     .arg(l.registro)
                     .arg(Entrecomillar(l.ampliada))
                     .arg(l.iva));
    }
    void Articulo(const QString &codigo, const QString &serie = QStringLiteral("NO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, ControlNumerosSerie) VALUES (%1, 'Art', %2)")
                     .arg(Entrecomillar(codigo), Entrecomillar(serie)));
    }
    void Pedido(int numero, const QString &suPedido, const QString &fecha = QStringLiteral("2026-02-01"))
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (%1, '%2', 1, %3)")
                     .arg(numero)
                     .arg(fecha, Entrecomillar(suPedido)));
    }
    void Instrucciones(int cliente, const QString &texto)
    {
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = %1 WHERE Codigo = %2").arg(Entrecomillar(texto)).arg(cliente));
    }

    // The form with its defaults, lots grouped or not.
    TfFACTLALB &Forma()
    {
        if (!forma) forma = new TfFACTLALB(QCoreApplication::instance());
        return *forma;
    }

    // The engine's tables as the listing creates them, filled by the form for the notes given,
    // in that order; the printer override as the run hands it to the engine.
    void Generar(const QList<int> &notas, const QString &impresora = QString(), bool imprimir = false)
    {
        TfFACTLALB &f = Forma();
        f.Motor = nullptr;
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        motor->ImpresoraIncondicional = impresora;
        f.Motor = motor.get();
        ASSERT_TRUE(fGENEINIC->CreacionTablaOK(motor->Temporal, TfFACTLALB::ScriptTemporal(), -1));
        ASSERT_TRUE(fGENEINIC->CreacionTablaOK(motor->LTemporal, TfFACTLALB::ScriptLTemporal(), -1));
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroAlbaran;Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(QStringLiteral("NumeroAlbaran"));
        for (int n : notas) {
            f.QueryAlbaran->Close();
            f.QueryAlbaran->SetSQLText(QStringLiteral("SELECT * FROM ALBARAN WHERE NumeroAlbaran = ") + QString::number(n));
            ASSERT_TRUE(TModuloDatos::EjecutarQuery(f.QueryAlbaran, QStringLiteral("Open")));
            ASSERT_FALSE(f.QueryAlbaran->Eof()) << n;
            f.GenerarCabeceraAlbaran();
        }
        // The engine prints each document row with its own lines.
        if (imprimir) motor->ImprimirDocumento();
        documentos = Leer(motor->Temporal);
        // Every note's lines: without the link to the document rows, reloaded.
        motor->LTemporal->SetMasterFields(QString());
        motor->LTemporal->SetMasterSource(nullptr);
        motor->LTemporal->Close();
        motor->LTemporal->Open();
        lineas = Leer(motor->LTemporal);
    }

    static TFilas Leer(TKRMTable *t)
    {
        TFilas filas;
        if (!t || !t->Active()) return filas;
        for (t->First(); !t->Eof(); t->Next()) {
            TFila fila;
            for (const TField *c : t->Fields()) fila.insert(c->FieldName(), c->IsNull() ? QString() : c->AsString());
            filas << fila;
        }
        return filas;
    }
    // The document row of a note.
    TFila Documento(int numero) const
    {
        for (const TFila &f : documentos)
            if (f.value(QStringLiteral("NumeroAlbaran")) == QString::number(numero)) return f;
        return {};
    }
    // A column of the line rows of a note (every note with 0), in key order.
    QStringList Columna(const char *columna, int albaran = 0) const
    {
        QStringList r;
        for (const TFila &f : lineas)
            if (albaran == 0 || f.value(QStringLiteral("NumeroAlbaran")) == QString::number(albaran))
                r << f.value(QString::fromLatin1(columna));
        return r;
    }

    QPointer<TfFACTLALB> forma;
    std::unique_ptr<TfGENELIMP> motor;
    TFilas documentos, lineas;
};
