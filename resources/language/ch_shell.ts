<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>Not 
Connect</source>
        <translation>无连接</translation>
    </message>
</context>
<context>
    <name>SaveToDevicesDialog</name>
    <message>
        <source>请输入你要保存的位置 1--8</source>
        <translation>请输入你要保存的位置 1-8</translation>
    </message>
</context>
</TS>
