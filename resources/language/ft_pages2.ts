<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>C Music Vol:</source>
        <translation>音樂到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>話筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置開關：</translation>
    </message>
</context>
<context>
    <name>CentreOut</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>音樂到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>話筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置開關：</translation>
    </message>
</context>
</TS>
