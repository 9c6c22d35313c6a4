<?xml version="1.0" encoding="UTF-8"?>
<!-- The delivery note of the system's intermediate layout (root Albaran) as a UBL 2.1 Invoice
     document for the document platform: identifiers, parties, delivery, allowances and charges,
     taxes, totals and lines. Amounts are taken as written in the intermediate document. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
    xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
    xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="moneda" select="/Albaran/Cambio/MonedaDestino"/>

  <xsl:template name="parte">
    <xsl:param name="nodo"/>
    <cac:Party>
      <xsl:if test="string($nodo/CodigoAlternativo)">
        <cac:PartyIdentification><cbc:ID><xsl:value-of select="$nodo/CodigoAlternativo"/></cbc:ID></cac:PartyIdentification>
      </xsl:if>
      <cac:PartyName><cbc:Name><xsl:value-of select="$nodo/RazonSocial"/></cbc:Name></cac:PartyName>
      <cac:PostalAddress>
        <cbc:StreetName><xsl:value-of select="$nodo/Direccion"/></cbc:StreetName>
        <cbc:CityName><xsl:value-of select="$nodo/Poblacion"/></cbc:CityName>
        <cbc:PostalZone><xsl:value-of select="$nodo/CodigoPostal"/></cbc:PostalZone>
        <cbc:CountrySubentity><xsl:value-of select="$nodo/Provincia"/></cbc:CountrySubentity>
        <xsl:if test="string($nodo/Pais)">
          <cac:Country><cbc:Name><xsl:value-of select="$nodo/Pais"/></cbc:Name></cac:Country>
        </xsl:if>
      </cac:PostalAddress>
      <cac:PartyTaxScheme>
        <cbc:CompanyID><xsl:value-of select="$nodo/CIF"/></cbc:CompanyID>
        <cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>
      </cac:PartyTaxScheme>
      <xsl:if test="string($nodo/Telefono) or string($nodo/Fax)">
        <cac:Contact>
          <cbc:Telephone><xsl:value-of select="$nodo/Telefono"/></cbc:Telephone>
          <cbc:Telefax><xsl:value-of select="$nodo/Fax"/></cbc:Telefax>
        </cac:Contact>
      </xsl:if>
    </cac:Party>
  </xsl:template>

  <xsl:template name="importe">
    <xsl:param name="elemento"/>
    <xsl:param name="valor"/>
    <xsl:element name="{$elemento}">
      <xsl:attribute name="currencyID"><xsl:value-of select="$moneda"/></xsl:attribute>
      <xsl:value-of select="$valor"/>
    </xsl:element>
  </xsl:template>

  <xsl:template match="Descuento|Recargo">
    <cac:AllowanceCharge>
      <cbc:ChargeIndicator><xsl:value-of select="boolean(self::Recargo)"/></cbc:ChargeIndicator>
      <cbc:AllowanceChargeReasonCode><xsl:value-of select="Codigo"/></cbc:AllowanceChargeReasonCode>
      <cbc:MultiplierFactorNumeric><xsl:value-of select="Porcentaje"/></cbc:MultiplierFactorNumeric>
      <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:Amount'"/><xsl:with-param name="valor" select="Importe"/></xsl:call-template>
      <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:BaseAmount'"/><xsl:with-param name="valor" select="BaseImponible"/></xsl:call-template>
    </cac:AllowanceCharge>
  </xsl:template>

  <xsl:template match="Impuesto">
    <cac:TaxSubtotal>
      <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:TaxableAmount'"/><xsl:with-param name="valor" select="Base"/></xsl:call-template>
      <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:TaxAmount'"/><xsl:with-param name="valor" select="Importe"/></xsl:call-template>
      <cac:TaxCategory>
        <cbc:Percent><xsl:value-of select="Porcentaje"/></cbc:Percent>
        <cac:TaxScheme><cbc:ID><xsl:value-of select="CodigoImpuesto"/></cbc:ID></cac:TaxScheme>
      </cac:TaxCategory>
    </cac:TaxSubtotal>
  </xsl:template>

  <xsl:template match="/Albaran">
    <Invoice>
      <cbc:UBLVersionID>2.1</cbc:UBLVersionID>
      <cbc:ID><xsl:value-of select="NumeroAlbaran"/></cbc:ID>
      <cbc:UUID><xsl:value-of select="UUID"/></cbc:UUID>
      <cbc:IssueDate><xsl:value-of select="Fecha"/></cbc:IssueDate>
      <cbc:IssueTime><xsl:value-of select="Hora"/></cbc:IssueTime>
      <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
      <xsl:if test="string(Observaciones)"><cbc:Note><xsl:value-of select="Observaciones"/></cbc:Note></xsl:if>
      <cbc:DocumentCurrencyCode><xsl:value-of select="$moneda"/></cbc:DocumentCurrencyCode>
      <cac:DespatchDocumentReference><cbc:ID><xsl:value-of select="NumeroAlbaran"/></cbc:ID></cac:DespatchDocumentReference>
      <cac:AccountingSupplierParty>
        <xsl:call-template name="parte"><xsl:with-param name="nodo" select="Emisor"/></xsl:call-template>
      </cac:AccountingSupplierParty>
      <cac:AccountingCustomerParty>
        <cbc:SupplierAssignedAccountID><xsl:value-of select="Receptor/Codigo"/></cbc:SupplierAssignedAccountID>
        <xsl:call-template name="parte"><xsl:with-param name="nodo" select="Receptor"/></xsl:call-template>
      </cac:AccountingCustomerParty>
      <xsl:if test="string(Entrega/Direccion) or string(Entrega/Nombre)">
        <cac:Delivery>
          <cac:DeliveryLocation>
            <cbc:ID><xsl:value-of select="Entrega/Codigo"/></cbc:ID>
            <cac:Address>
              <cbc:StreetName><xsl:value-of select="Entrega/Direccion"/></cbc:StreetName>
              <cbc:CityName><xsl:value-of select="Entrega/Poblacion"/></cbc:CityName>
              <cbc:PostalZone><xsl:value-of select="Entrega/CodigoPostal"/></cbc:PostalZone>
              <cbc:CountrySubentity><xsl:value-of select="Entrega/Provincia"/></cbc:CountrySubentity>
            </cac:Address>
          </cac:DeliveryLocation>
          <cac:DeliveryParty><cac:PartyName><cbc:Name><xsl:value-of select="Entrega/Nombre"/></cbc:Name></cac:PartyName></cac:DeliveryParty>
        </cac:Delivery>
      </xsl:if>
      <xsl:if test="number(Anticipo/Importe) != 0">
        <cac:PrepaidPayment>
          <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:PaidAmount'"/><xsl:with-param name="valor" select="Anticipo/Importe"/></xsl:call-template>
        </cac:PrepaidPayment>
      </xsl:if>
      <xsl:apply-templates select="Descuentos/Descuento|Recargos/Recargo"/>
      <cac:TaxTotal>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:TaxAmount'"/><xsl:with-param name="valor" select="TotalImpuestos/@Total"/></xsl:call-template>
        <xsl:apply-templates select="TotalImpuestos/Impuesto"/>
      </cac:TaxTotal>
      <cac:LegalMonetaryTotal>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:LineExtensionAmount'"/><xsl:with-param name="valor" select="Total/TotalBruto"/></xsl:call-template>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:AllowanceTotalAmount'"/><xsl:with-param name="valor" select="Total/ImporteDescuentos"/></xsl:call-template>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:ChargeTotalAmount'"/><xsl:with-param name="valor" select="Total/ImporteRecargos"/></xsl:call-template>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:PrepaidAmount'"/><xsl:with-param name="valor" select="Total/ImporteAnticipo"/></xsl:call-template>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:TaxInclusiveAmount'"/><xsl:with-param name="valor" select="Total/TotalAlbaran"/></xsl:call-template>
        <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:PayableAmount'"/><xsl:with-param name="valor" select="Total/TotalAPagar"/></xsl:call-template>
      </cac:LegalMonetaryTotal>
      <xsl:for-each select="Lineas/Linea">
        <cac:InvoiceLine>
          <cbc:ID><xsl:value-of select="ID"/></cbc:ID>
          <cbc:InvoicedQuantity><xsl:value-of select="Cantidad"/></cbc:InvoicedQuantity>
          <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:LineExtensionAmount'"/><xsl:with-param name="valor" select="Importe"/></xsl:call-template>
          <xsl:if test="string(NumeroPedido) and NumeroPedido != '0'">
            <cac:OrderLineReference>
              <cbc:LineID><xsl:value-of select="LineaPedido"/></cbc:LineID>
              <cbc:BuyersLineID><xsl:value-of select="SuLineaPedido"/></cbc:BuyersLineID>
              <cac:OrderReference>
                <cbc:ID><xsl:value-of select="SuPedido"/></cbc:ID>
                <cbc:SalesOrderID><xsl:value-of select="NumeroPedido"/></cbc:SalesOrderID>
                <cbc:IssueDate><xsl:value-of select="FechaPedido"/></cbc:IssueDate>
              </cac:OrderReference>
            </cac:OrderLineReference>
          </xsl:if>
          <xsl:apply-templates select="Descuentos/Descuento"/>
          <xsl:if test="Impuestos">
            <cac:TaxTotal>
              <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:TaxAmount'"/><xsl:with-param name="valor" select="Impuestos/@Total"/></xsl:call-template>
              <xsl:apply-templates select="Impuestos/Impuesto"/>
            </cac:TaxTotal>
          </xsl:if>
          <cac:Item>
            <cbc:Description><xsl:value-of select="Articulo/DescripcionAmpliada"/></cbc:Description>
            <cbc:Name><xsl:value-of select="Articulo/Descripcion"/></cbc:Name>
            <xsl:if test="string(Articulo/CodigoAlternativo)">
              <cac:BuyersItemIdentification><cbc:ID><xsl:value-of select="Articulo/CodigoAlternativo"/></cbc:ID></cac:BuyersItemIdentification>
            </xsl:if>
            <cac:SellersItemIdentification><cbc:ID><xsl:value-of select="Articulo/Codigo"/></cbc:ID></cac:SellersItemIdentification>
            <xsl:if test="string(Articulo/NumeroLote)">
              <cac:ItemInstance>
                <xsl:choose>
                  <xsl:when test="Articulo/NumeroLote/@EsSerie = 'True'">
                    <cbc:SerialID><xsl:value-of select="Articulo/NumeroLote"/></cbc:SerialID>
                  </xsl:when>
                  <xsl:otherwise>
                    <cac:LotIdentification>
                      <cbc:LotNumberID><xsl:value-of select="Articulo/NumeroLote"/></cbc:LotNumberID>
                    </cac:LotIdentification>
                  </xsl:otherwise>
                </xsl:choose>
              </cac:ItemInstance>
            </xsl:if>
          </cac:Item>
          <cac:Price>
            <xsl:call-template name="importe"><xsl:with-param name="elemento" select="'cbc:PriceAmount'"/><xsl:with-param name="valor" select="Precio"/></xsl:call-template>
          </cac:Price>
        </cac:InvoiceLine>
      </xsl:for-each>
    </Invoice>
  </xsl:template>
</xsl:stylesheet>
