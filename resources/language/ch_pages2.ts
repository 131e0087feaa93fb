<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>C Music Vol:</source>
        <translation>音乐到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>话筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置开关：</translation>
    </message>
</context>
<context>
    <name>CentreOut</name>
    <message>
        <source>C Music Vol:</source>
        <translation>音乐到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>话筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置开关：</translation>
    </message>
</context>
</TS>
