<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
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
</TS>
