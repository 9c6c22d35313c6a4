#pragma once
// Sales invoices of an active company as the TicketBAI document reads them: the "TBAI"
// settings, a customer, delivery-note lines, stored documents of previous invoices (in this
// company or in another company's database), and readers of the document's elements.
#include "ModeloFiscalPrueba.h"

#include "fiscal/TBAIMODU.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Variant.h"
#include "tests/fiscal/bindings/ValidacionEsquemaPrueba.h"

#include <QXmlStreamReader>

class DocumentoTicketBAI : public ModeloFiscal
{
protected:
    void SetUp() override
    {
        ModeloFiscal::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
        Ajustes(QStringLiteral("Real"));
    }

    QStringList TablasAdicionales() const override { return ModeloFiscal::TablasAdicionales() << QStringLiteral("BLOBTAB"); }

    // The "TBAI" section with the mode, version "1.2", licences, developers and installation,
    // and the further lines given ("Clave=valor\r\n" each).
    void Ajustes(const QString &modo, const QString &version = QStringLiteral("1.2"), const QString &otras = QString())
    {
        const QString memo = QStringLiteral("[VRX]\r\nLicenciaTBAI=VRX\r\n[TBAI]\r\nModo=%1\r\nVersion=%2\r\nLicenciaTBAI=TBAIGI0000REAL\r\n"
                                            "LicenciaTBAIPruebas=TBAIGI0000PRUEBA\r\nNIFEntidadDesarrolladora=A48000000\r\n"
                                            "NIFEntidadDesarrolladoraPruebas=B95000000\r\nCodigoInstalacion=INST1234XYZ\r\n")
                                 .arg(modo, version)
                             + otras;
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, CfgOrganismoTributario) VALUES (1, %1)").arg(Entrecomillar(memo)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // The company's tax organism, kept in the company's configuration.
    void OrganismoTributario(const QString &organismo)
    {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'=' + EncriptarTextoKRM(organismo, QString());
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                         + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
        TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("OrganismoTributario")), organismo);
    }

    // A delivery-note line of the invoice (the note of the invoice's number): quantity, price and amount without VAT.
    void Linea(int factura, int linea, const QString &descripcion, double cantidad, double precio, double iva = 21)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "PorcentajeIVA, NumeroFactura) VALUES (%7, %1, 'A', %2, %3, %4, %5, %6, %7)")
                     .arg(linea)
                     .arg(Entrecomillar(descripcion))
                     .arg(cantidad, 0, 'f', 8)
                     .arg(precio, 0, 'f', 8)
                     .arg(cantidad * precio, 0, 'f', 8)
                     .arg(iva, 0, 'f', 8)
                     .arg(factura));
    }

    // A written invoice of one 21 % line: base, VAT and total in the header, its line on a
    // delivery note of 8 March 2025.
    void FacturaConLinea(int numero, const QString &asignaciones = QString(), double cantidad = 2.5, double precio = 40.2)
    {
        const double base = cantidad * precio;
        const double iva = qRound64(base * 21) / 100.0;
        const QString columnas = QStringLiteral("BaseImponible1 = %1, PorcentajeIVA1 = 21, ImporteIVA1 = %2, TotalFactura = %3")
                               .arg(base, 0, 'f', 2)
                               .arg(iva, 0, 'f', 2)
                               .arg(base + iva, 0, 'f', 2);
        Factura(numero, columnas);
        // Set after the header's amounts, which they may replace.
        if (!asignaciones.isEmpty()) Ejecutar(QStringLiteral("UPDATE FACTURA SET %1 WHERE NumeroFactura = %2").arg(asignaciones).arg(numero));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (%1, '2025-03-08', 1)").arg(numero));
        Linea(numero, 1, QStringLiteral("Tornillo <M8> & arandela"), cantidad, precio);
    }

    // The stored TicketBAI document of an invoice in BLOBTAB of the database `base` (empty:
    // the active company's), with that series and number in its invoice header.
    void DocumentoGuardado(const QString &base, int numero, const QString &serie, const QString &numFactura)
    {
        const QString xml = QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Sujetos><Emisor><NIF>B12345678</NIF></Emisor></Sujetos>"
                                           "<Factura><CabeceraFactura><SerieFactura>%1</SerieFactura><NumFactura>%2</NumFactura>"
                                           "<FechaExpedicionFactura>01-03-2025</FechaExpedicionFactura></CabeceraFactura></Factura>"
                                           "</T:TicketBai>")
                                .arg(serie, numFactura);
        const QString tabla = base.isEmpty() ? QStringLiteral("BLOBTAB") : base + QStringLiteral(".dbo.BLOBTAB");
        nucleo->Database->Execute(QStringLiteral("INSERT INTO %1 (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Objeto) "
                                                 "VALUES ('FACTURA', '%2', 'TBAI', 'XML', :Objeto)")
                                      .arg(tabla)
                                      .arg(numero),
                                  {{QStringLiteral("Objeto"), Variant(xml.toUtf8())}});
    }

    QString Documento(int numero) { return TMDTicketBAI().GenerarXMLTicketBAI(numero); }

    // The errors of the document against the TicketBAI schema written for the tests ("xmllint
    // --schema"); empty when it is valid.
    static QString ErroresEsquema(const QString &xml) { return ErroresDeValidacion(xml, QStringLiteral("ticketBaiV12_escrito_para_pruebas.xsd")); }

    // The texts of every element of that name, in document order.
    static QStringList Textos(const QString &xml, const QString &elemento)
    {
        QStringList textos;
        QXmlStreamReader lector(xml);
        while (!lector.atEnd()) {
            if (lector.readNext() == QXmlStreamReader::StartElement && lector.name() == elemento)
                textos << lector.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        return textos;
    }
    static QString Texto(const QString &xml, const QString &elemento) { return Textos(xml, elemento).value(0); }

    // The names of the children of the first element of that name, in their order.
    static QStringList Hijos(const QString &xml, const QString &elemento)
    {
        QStringList hijos;
        QXmlStreamReader lector(xml);
        int nivel = -1;
        while (!lector.atEnd()) {
            const auto t = lector.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (nivel == 1) hijos << lector.name().toString();
                if (nivel >= 0) ++nivel;
                else if (lector.name() == elemento) nivel = 1;
            } else if (t == QXmlStreamReader::EndElement && nivel >= 0) {
                if (--nivel == 0) break;
            }
        }
        return hijos;
    }
};
