#include "LookupRow.h"

#include <CharacterCap.h>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LookupRow addLookupRow(QFormLayout *layout, const LookupRowSpec &spec, LookupField::Validator validator,
                       LookupField::Search search)
{
    QWidget *parent = layout->parentWidget();
    QWidget *line = spec.ownWidget ? new QWidget(parent) : nullptr;
    QWidget *owner = line ? line : parent;
    auto *row = line ? new QHBoxLayout(line) : new QHBoxLayout;
    if (line)
        row->setContentsMargins(0, 0, 0, 0);
    auto *box = new QLineEdit(owner);
    box->setObjectName(spec.box);
    if (spec.maxLength > 0)
        kt::setCharacterCap(box, spec.maxLength);
    auto *browse = new QPushButton(QStringLiteral("..."), owner);
    browse->setObjectName(spec.button);
    if (spec.ownWidget)
        browse->setFocusPolicy(Qt::NoFocus);
    auto *label = new QLabel(owner);
    label->setObjectName(spec.label);
    if (spec.buttonFirst)
        row->addWidget(browse);
    row->addWidget(box);
    if (!spec.buttonFirst)
        row->addWidget(browse);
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
    made.zoom = extra(spec.zoom, QStringLiteral("..."));
    made.newButton = extra(spec.newButton, QStringLiteral("Nuovo"));
    if (made.newButton)
        QObject::connect(made.newButton, &QPushButton::clicked, made.field, &LookupField::newRequested);
    if (line)
        layout->addRow(spec.caption, line);
    else
        layout->addRow(spec.caption, row);
    return made;
}
