<?xml version="1.0" encoding="UTF-8"?>
<!-- A supplier's UBL 2.1 delivery note as the system's own goods-receipt layout (root Entrada)
     that the delivery-note import reads: the Invoice the platform carries for a delivery note
     (as XmlAlbaranToUBLInvoice.xslt writes it) or a DespatchAdvice. The supplier is the party
     that sends the document, the articles are named by the buyer's code (ours) and by the
     seller's (its own), and the order a line answers is the buyer's order. Values are copied
     as written; discounts, charges and taxes carry their code in the attribute Tipo. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:inv="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
    xmlns:da="urn:oasis:names:specification:ubl:schema:xsd:DespatchAdvice-2"
    xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
    xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"
    exclude-result-prefixes="inv da cac cbc">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template name="cabecera">
    <xsl:param name="proveedor"/>
    <xsl:param name="entrega"/>
    <NumeroAlbaran><xsl:value-of select="cbc:ID"/></NumeroAlbaran>
    <Fecha><xsl:value-of select="cbc:IssueDate"/></Fecha>
    <xsl:if test="string(cbc:IssueTime)">
      <Hora><xsl:value-of select="concat(cbc:IssueDate, 'T', cbc:IssueTime)"/></Hora>
    </xsl:if>
    <Emisor>
      <CIF><xsl:value-of select="$proveedor/cac:PartyTaxScheme/cbc:CompanyID"/></CIF>
      <RazonSocial><xsl:value-of select="$proveedor/cac:PartyName/cbc:Name"/></RazonSocial>
    </Emisor>
    <Entrega><Nombre><xsl:value-of select="$entrega/cac:DeliveryParty/cac:PartyName/cbc:Name"/></Nombre></Entrega>
    <Descuentos><xsl:apply-templates select="cac:AllowanceCharge[cbc:ChargeIndicator = 'false']"/></Descuentos>
    <Cargos><xsl:apply-templates select="cac:AllowanceCharge[cbc:ChargeIndicator = 'true']"/></Cargos>
  </xsl:template>

  <xsl:template match="cac:AllowanceCharge">
    <xsl:variable name="elemento">
      <xsl:choose>
        <xsl:when test="cbc:ChargeIndicator = 'true'">Cargo</xsl:when>
        <xsl:otherwise>Descuento</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:element name="{$elemento}">
      <xsl:attribute name="Tipo"><xsl:value-of select="cbc:AllowanceChargeReasonCode"/></xsl:attribute>
      <Porcentaje><xsl:value-of select="cbc:MultiplierFactorNumeric"/></Porcentaje>
    </xsl:element>
  </xsl:template>

  <xsl:template match="cac:TaxSubtotal">
    <Impuesto Tipo="{cac:TaxCategory/cac:TaxScheme/cbc:ID}">
      <Porcentaje><xsl:value-of select="cac:TaxCategory/cbc:Percent"/></Porcentaje>
    </Impuesto>
  </xsl:template>

  <!-- One line: quantity, the line's own data and its item. -->
  <xsl:template name="linea">
    <xsl:param name="cantidad"/>
    <Linea>
      <NumeroPedido><xsl:value-of select="cac:OrderLineReference/cac:OrderReference/cbc:ID"/></NumeroPedido>
      <Articulo>
        <Codigo><xsl:value-of select="cac:Item/cac:BuyersItemIdentification/cbc:ID"/></Codigo>
        <CodigoAlternativo><xsl:value-of select="cac:Item/cac:SellersItemIdentification/cbc:ID"/></CodigoAlternativo>
        <Descripcion><xsl:value-of select="cac:Item/cbc:Name"/></Descripcion>
      </Articulo>
      <Cantidad><xsl:value-of select="$cantidad"/></Cantidad>
      <Precio><xsl:value-of select="cac:Price/cbc:PriceAmount"/></Precio>
      <Descuentos><xsl:apply-templates select="cac:AllowanceCharge[cbc:ChargeIndicator = 'false']"/></Descuentos>
      <Impuestos><xsl:apply-templates select="cac:TaxTotal/cac:TaxSubtotal"/></Impuestos>
    </Linea>
  </xsl:template>

  <xsl:template match="/inv:Invoice">
    <Entrada>
      <xsl:call-template name="cabecera">
        <xsl:with-param name="proveedor" select="cac:AccountingSupplierParty/cac:Party"/>
        <xsl:with-param name="entrega" select="cac:Delivery"/>
      </xsl:call-template>
      <Lineas>
        <xsl:for-each select="cac:InvoiceLine">
          <xsl:call-template name="linea"><xsl:with-param name="cantidad" select="cbc:InvoicedQuantity"/></xsl:call-template>
        </xsl:for-each>
      </Lineas>
    </Entrada>
  </xsl:template>

  <xsl:template match="/da:DespatchAdvice">
    <Entrada>
      <xsl:call-template name="cabecera">
        <xsl:with-param name="proveedor" select="cac:DespatchSupplierParty/cac:Party"/>
        <xsl:with-param name="entrega" select="cac:Shipment/cac:Delivery"/>
      </xsl:call-template>
      <Lineas>
        <xsl:for-each select="cac:DespatchLine">
          <xsl:call-template name="linea"><xsl:with-param name="cantidad" select="cbc:DeliveredQuantity"/></xsl:call-template>
        </xsl:for-each>
      </Lineas>
    </Entrada>
  </xsl:template>
</xsl:stylesheet>
