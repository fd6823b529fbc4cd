#pragma once
// Tab pages whose own code has not landed yet: each shows the page base only.
// A page that lands in app/pages replaces its class here.
#include "basetabform.h"

class handTestForm : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class keyPadUIObj : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class rockerUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class triggerUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class feelUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
    void setFlyMouseMode(bool) {}
signals:
    void sigFlyMouseState(bool enabled);
};

class doubleHitUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class macroUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class lightUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class shakeUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};

class otherUi : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
    void setPageFont(const QFont&) {}
signals:
    void sigShowKeyComb();
};
