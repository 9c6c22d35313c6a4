#pragma once
// The hosted lists and the typed lists of simple values, written once for every binding unit.
//
// A hosted list is the list of one repeated child element that stands among other children of
// a binding node: the node makes it in its construction hook (TXMLNode::MakeHostedList) with
// the item tag and the item class, and keeps it as long as it lives. Its interface is made of
// the item's interface, so the lists of the items of two types, or of two units' copies of a
// type, are classes and interfaces of their own.
//
// A typed list is a hosted list whose items are text elements: every child element with the
// item tag is an item, read as its text. It is a template over the unit that carries it (U, a
// tag type of the unit's own) and over the kind of its values (StringItems, Base64BinaryItems),
// so that each unit's typed lists, and the lists of each kind, are classes of their own; the
// kinds behave alike, and no value is encoded, decoded or checked.
//
// Both kinds offer, in this order: add, insert at an index (placed among all the children of
// the binding node's element) and item by index.
#include "fiscal/bindings/XMLNodeCollection.h"

namespace XMLBinding {

template <class IItem>
class IXMLHostedList : public virtual IXMLNodeCollection
{
public:
    virtual IItem *Add() = 0;
    virtual IItem *Insert(int index) = 0;
    virtual IItem *Items(int index) = 0;
};

template <class IItem>
class TXMLHostedList : public TXMLNodeCollection, public IXMLHostedList<IItem>
{
public:
    IItem *Add() override { return AddAs<IItem>(); }
    IItem *Insert(int index) override { return InsertAs<IItem>(index); }
    IItem *Items(int index) override { return ItemAs<IItem>(index); }
};

// The kinds of the typed lists' values.
struct StringItems;
struct Base64BinaryItems;

template <class U, class Kind>
class IXMLTypedList : public virtual IXMLNodeCollection
{
public:
    // A new item holding the text, returned as a generic node.
    virtual IXMLNode *Add(const QString &text) = 0;
    virtual IXMLNode *Insert(int index, const QString &text) = 0;
    // The item's text; an empty item gives empty text.
    virtual QString Items(int index) = 0;
};

template <class U, class Kind>
class TXMLTypedList : public TXMLNodeCollection, public IXMLTypedList<U, Kind>
{
public:
    IXMLNode *Add(const QString &text) override { return AddItemText(text); }
    IXMLNode *Insert(int index, const QString &text) override { return InsertItemText(index, text); }
    QString Items(int index) override { return ItemText(index); }
};

} // namespace XMLBinding
