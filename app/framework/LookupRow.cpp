/*
 * Builds one lookup row and wires it: the widgets are made under one owner, laid left to right,
 * then handed to a LookupField. The owner is the layout's parent widget or, with ownWidget, a
 * widget made for the row.
 */
#include "LookupRow.h"

#include <CharacterCap.h>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LookupRow addLookupRow(QFormLayout *layout, const LookupRowSpec &design, LookupField::Validator validator,
                       LookupField::Search search)
{
    // The layout must already be set on a widget: parentWidget() is null otherwise, and the row's
    // widgets would start without a parent.
    QWidget *parent = layout->parentWidget();
    QWidget *line = design.ownWidget ? new QWidget(parent) : nullptr;
    QWidget *owner = line ? line : parent;
    auto *row = line ? new QHBoxLayout(line) : new QHBoxLayout;
    if (line)
        row->setContentsMargins(0, 0, 0, 0);
    auto *box = new QLineEdit(owner);
    box->setObjectName(design.box);
    if (design.maxLength > 0)
        kt::setCharacterCap(box, design.maxLength);
    auto *browse = new QPushButton(QStringLiteral("..."), owner);
    browse->setObjectName(design.button);
    if (design.ownWidget)
        browse->setFocusPolicy(Qt::NoFocus);
    auto *label = new QLabel(owner);
    label->setObjectName(design.label);
    if (design.buttonFirst)
        row->addWidget(browse);
    row->addWidget(box);
    if (!design.buttonFirst)
        row->addWidget(browse);
    // Stretch 1 gives the spare width to the description label.
    row->addWidget(label, 1);
    LookupRow made;
    made.field = new LookupField(box, label, browse, std::move(validator), std::move(search));
    const auto extra = [&](const QString &name, const QString &text) -> QPushButton * {
        if (name.isEmpty())
            return nullptr;
        auto *button = new QPushButton(text, owner);
        button->setObjectName(name);
        row->addWidget(button);
        return button;
    };
    made.zoom = extra(design.zoom, QStringLiteral("..."));
    made.newButton = extra(design.newButton, QStringLiteral("Nuovo"));
    // Signal to signal: a click emits the field's newRequested, so a listener such as openNewIn
    // needs to connect to the field alone.
    if (made.newButton)
        QObject::connect(made.newButton, &QPushButton::clicked, made.field, &LookupField::newRequested);
    if (line)
        layout->addRow(design.caption, line);
    else
        layout->addRow(design.caption, row);
    return made;
}
