<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>混响低切：</source>
        <translation>REV-HP:</translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation>REV-LP:</translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation>Echo-HP:</translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation>Echo-LP:</translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation>Eff-Mode: </translation>
    </message>
    <message>
        <source>Echo + Echo</source>
        <translation>Echo + Echo</translation>
    </message>
    <message>
        <source>Echo + Rev</source>
        <translation>Echo + Rev</translation>
    </message>
    <message>
        <source>Echo-A Rep</source>
        <translation>Echo-A Rep</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>Echo-A Dly</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>Echo-A Vol</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>Echo-B Vol</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>Echo-B H_Cut</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>Echo-B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>Echo-B Rep</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>Echo-B Dly</translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation>Echo Rep</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>Echo Dly</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>Echo Vol</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>REV Vol</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>REV 1 Time</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>REV 2 Time</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>REV 3 Time</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>REV Dly</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>REV H_Cut1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>REV H_Cut2</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>C Music Vol:</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>C MIC Vol:</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>EFF IN C:</translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>混响低切：</source>
        <translation>REV-HP:</translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation>REV-LP:</translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation>Echo-HP:</translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation>Echo-LP:</translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation>EFF-Mode: </translation>
    </message>
    <message>
        <source>Echo + Echo</source>
        <translation>Echo + Echo</translation>
    </message>
    <message>
        <source>Echo + Rev</source>
        <translation>Echo + Rev</translation>
    </message>
    <message>
        <source>20Hz</source>
        <translation>20Hz</translation>
    </message>
    <message>
        <source>4KHz</source>
        <translation>4KHz</translation>
    </message>
</context>
<context>
    <name>CentreOut</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>C Music Vol:</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>C MIC Vol:</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>EFF IN C:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>mode_effect1</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Echo-A Rep</source>
        <translation>Echo-A Rep</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>Echo-A Dly</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>Echo-A Vol</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>Echo-B Vol</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>Echo-B H_Cut</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>Echo-B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>Echo-B Rep</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>Echo-B Dly</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>mode_effect2</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation>Echo Rep</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>Echo Dly</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>Echo Vol</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>REV Vol</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>REV 1 Time</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>REV 2 Time</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>REV 3 Time</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>REV Dly</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>REV H_Cut1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>REV H_Cut2</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
</context>
</TS>
