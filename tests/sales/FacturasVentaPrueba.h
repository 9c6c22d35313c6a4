#pragma once
// Invoices of an active company: the sales tables with real and provisional invoices,
// receivables, payables, stored files and Intrastat items; the accounting and bills modules
// as the main window creates them; helpers that write series, invoices and delivery-note
// lines.
#include "VentasPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

// A TicketBAI service that answers what the test sets and records what it was asked.
class TicketBAIDePrueba : public TMDTicketBAI
{
public:
    QString respuestaGenerar = QStringLiteral("Registro firmado");
    QStringList llamadas;
    QString GenerarTicketBAI(int NumeroFactura) override
    {
        llamadas << QStringLiteral("Generar %1").arg(NumeroFactura);
        return respuestaGenerar;
    }
    QString EnviarTicketBAI(int NumeroFactura, const QString &Accion) override
    {
        llamadas << QStringLiteral("Enviar %1 %2").arg(NumeroFactura).arg(Accion);
        return QStringLiteral("Aceptada");
    }
    QString EncolarEnvioTicketBAI(int NumeroFactura, const QString &Accion) override
    {
        llamadas << QStringLiteral("Encolar %1 %2").arg(NumeroFactura).arg(Accion);
        return QString();
    }
};

// A VRX service that answers what the test sets and records what it was asked.
class VRXDePrueba : public TMDVRX
{
public:
    QString respuesta;
    QStringList llamadas;
    void EnviarFacturaVRX(int NumeroFactura, const QString &Accion, QString &Respuesta, const QString &Modalidad) override
    {
        llamadas << QStringLiteral("%1 %2 %3").arg(NumeroFactura).arg(Accion, Modalidad);
        Respuesta = respuesta;
    }
};

class FacturasVenta : public Ventas
{
protected:
    // The tables a derived fixture's cases need besides these: made with them, before any row
    // is written, and kept with them for the suite's later cases.
    virtual QStringList TablasMas() const { return {}; }

    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas(QStringList{QStringLiteral("FACTURA"), QStringLiteral("FACTURA2"), QStringLiteral("COBRO"),
                                QStringLiteral("PAGO"), QStringLiteral("BLOBTAB"), QStringLiteral("INTRSTAT"),
                                QStringLiteral("PARAEFEC"), QStringLiteral("FACTROB")}
                    + TablasMas());
        Crear(MDContabilidad);
        Crear(MDEfectos);
        GuardarDatos();
        Parametros(QStringLiteral("Series"), QStringLiteral("SI"));
        dialogos.clear();
    }

    void TearDown() override
    {
        delete MDEfectos;
        delete MDContabilidad;
        Ventas::TearDown();
    }

    // PARAFACT with one column set.
    void Parametros(const QString &columna, const QString &valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, %1) VALUES (1, '%2')").arg(columna, valor));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    void SerieFacturas(int codigo, int digitos, const QString &funcion = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, Funcion) VALUES (%1, 'S', %2, '%3')")
                     .arg(codigo)
                     .arg(digitos)
                     .arg(funcion));
    }

    void Factura(const QString &tabla, int numero, double total = 100, const QString &origen = QStringLiteral("Nacional"))
    {
        Ejecutar(QStringLiteral("INSERT INTO %1 (NumeroFactura, Fecha, CodigoCliente, TotalFactura, Origen) VALUES (%2, '2025-03-10', 1, %3, '%4')")
                     .arg(tabla)
                     .arg(numero)
                     .arg(total)
                     .arg(origen));
    }

    // A delivery-note line carrying a real and a provisional invoice number.
    void Linea(int albaran, int linea, int factura, int provisional)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Importe, NumeroFactura, NumeroFacturaProvisional) "
                                "VALUES (%1, %2, 'A', 10, %3, %4)")
                     .arg(albaran)
                     .arg(linea)
                     .arg(factura)
                     .arg(provisional));
    }

    // Customer 1 and payment form 1 (two instalments, 30 and 60 days) in euros.
    void FormaPagoYCliente()
    {
        CrearTablas({QStringLiteral("FPAGO"), QStringLiteral("VENCIMTO"), QStringLiteral("CUENTA"), QStringLiteral("EFECTIVO"),
                     QStringLiteral("PARACONT")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable) VALUES (1, 'Cliente', '4300000001')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, TipoFechaBase) VALUES (1, 'Giro', 2, 30, 30, 'SI', 'Remesable', '')"));
    }

    int Contar(const QString &sql) { return Valor(sql).toInt(); }

    // Company 2's database, made as the kernel makes a company's, for books kept there.
    void LibrosEnEmpresa2()
    {
        if (!nucleo->DatabaseGeneral->Session().server().databaseExists(AliasBaseDatosModelo + QStringLiteral("2")))
            ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));
        for (const char *tabla : {"COBRO", "PAGO"}) {
            TKRMTable t;
            nucleo->AsignarDatabaseNameAlternativo(&t, 2);
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
    }
    // A statement on company 2's books.
    void EjecutarEnEmpresa2(const QString &sql)
    {
        bool fallida = false;
        const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("?") + nucleo->DatabaseNameEmpresa(2), QStringLiteral("Silenciosa"), fallida);
        ASSERT_FALSE(fallida) << r.toStdString();
    }
    // The receivables of company 2's books: number, instalment, amount.
    QStringList CobrosEmpresa2()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Importe FROM %1.dbo.COBRO ORDER BY 1, 2")
                                           .arg(nucleo->DatabaseNameEmpresa(2)));
    }

    // The company's tax organism, which sets the fiscal switches of the general parameters.
    void OrganismoTributario(const QString &organismo)
    {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
            + EncriptarTextoKRM(organismo, QString());
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                         + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
        TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
};
